// Prints the desktop work area that Windows reports (SPI_GETWORKAREA) as "X Y WIDTH HEIGHT",
// so an end-to-end test can compare a maximised window with what Wine makes of the display.
#include <windows.h>

#include <cstdio>

int main() {
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        std::fprintf(stderr, "SPI_GETWORKAREA failed: error %lu\n", GetLastError());
        return 1;
    }
    std::printf("%ld %ld %ld %ld\n", area.left, area.top, area.right - area.left,
                area.bottom - area.top);
    return 0;
}

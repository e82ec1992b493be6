// A program that asks for its own file to be removed, then ends after the given number of
// milliseconds: the removal must outlast it. Exit status 0 when the removal started.
#include <cstdlib>
#include <string>

#include "platform/Process.h"
#include "platform/windows/WindowsApi.h"

int main(int argc, char** argv) {
    const bool started = platform::Process::StartFileRemoval(platform::Process::ExecutableFile());
    Sleep(argc > 1 ? static_cast<DWORD>(std::atoi(argv[1])) : 0);
    return started ? 0 : 1;
}

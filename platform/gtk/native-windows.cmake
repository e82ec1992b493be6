target_sources(platform_gtk PRIVATE
    GtkBackend.cpp
    GtkInput.cpp
    GtkNativeWindow.cpp
    PresentNow.cpp
    UserFolders.cpp
    UserTime.cpp
    VirtualKeys.cpp
    WindowContent.cpp
    WindowFrame.cpp)
# Layered windows set their shape through the X shape extension directly.
pkg_check_modules(XEXT REQUIRED IMPORTED_TARGET xext)
target_link_libraries(platform_gtk PRIVATE PkgConfig::XEXT)

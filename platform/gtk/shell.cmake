# Global hot keys and the tray icon.
target_sources(platform_gtk PRIVATE
    GlobalHotKeys.cpp
    GlobalShortcutsPortal.cpp
    GtkTrayIcon.cpp
    PixbufFromPng.cpp
    PortalRequest.cpp
    PortalShortcut.cpp
    ShortcutTrigger.cpp
    StatusNotifierItem.cpp
    TrayClicks.cpp
    X11HotKeys.cpp
    XEmbedTrayIcon.cpp)
# GDBus's debug messages under the program's name (G_MESSAGES_DEBUG=MicroGameClient).
set_source_files_properties(GlobalShortcutsPortal.cpp PortalRequest.cpp PortalShortcut.cpp
                            PROPERTIES COMPILE_DEFINITIONS G_LOG_DOMAIN="MicroGameClient")

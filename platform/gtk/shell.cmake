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
# What the portal answers is told among the program's debug messages
# (G_MESSAGES_DEBUG=MicroGameClient).
set_source_files_properties(GlobalHotKeys.cpp GlobalShortcutsPortal.cpp PortalRequest.cpp
                            PortalShortcut.cpp
                            PROPERTIES COMPILE_DEFINITIONS G_LOG_DOMAIN="MicroGameClient")

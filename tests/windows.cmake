# The unit tests of the Windows build, run under Wine (the toolchain's emulator,
# tools/wine-run): every test that means the same on Windows, on the headless backend with
# GDI+ drawing and the Windows services, and the Windows services' own tests.
# Linux's own services (tests/unit/platform/linux, but for the resource store's table, which
# reads the interface only) and the GTK key table are left out.
include(portable-unit-tests.cmake)
add_executable(unit_tests
    ${PORTABLE_UNIT_TESTS}
    unit/platform/windows/BrowserEmulationTest.cpp
    unit/platform/windows/FileSystemTest.cpp
    unit/platform/windows/InstallationTest.cpp
    unit/platform/windows/ProcessTest.cpp
    unit/platform/windows/RegistryFixture.cpp
    unit/platform/windows/ResourcesTest.cpp
    unit/platform/windows/ScratchFolder.cpp
    unit/platform/windows/SettingsKeyTest.cpp
    unit/platform/windows/ShortcutTest.cpp)
target_include_directories(unit_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(unit_tests PRIVATE app platform_headless platform_gdiplus platform_windows
                                         resources GTest::gtest_main)
target_compile_definitions(unit_tests PRIVATE
    MICRO_CLIENT_PLATFORM_SITE="${MICRO_CLIENT_PLATFORM_SITE}")

# A program that removes its own file, which the process tests copy and run; it sits beside
# unit_tests.exe.
add_executable(self_delete_probe unit/platform/windows/self_delete_probe.cpp)
target_include_directories(self_delete_probe PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(self_delete_probe PRIVATE platform_windows base)
add_dependencies(unit_tests self_delete_probe)

# One Wine prefix for the whole run, made before the first test and removed after the last
# with every Wine process in it. The tests run without a display: nothing they do needs one.
set(WINE_RUN_ROOT ${CMAKE_CURRENT_BINARY_DIR}/wine)
add_test(NAME WinePrefix.Prepare COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-run --prepare)
add_test(NAME WinePrefix.Finish COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-run --finish)
set_tests_properties(WinePrefix.Prepare PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(WinePrefix.Finish PROPERTIES FIXTURES_CLEANUP wine)
set_tests_properties(WinePrefix.Prepare WinePrefix.Finish PROPERTIES
                     ENVIRONMENT "WINE_RUN_ROOT=${WINE_RUN_ROOT}" LABELS unit TIMEOUT 300)

# Left out, each for a reason of the drawing library, not of the code under test:
# - Wine's GDI+ rounds an image's destination rectangle to whole pixels and samples each pixel
#   without edge coverage, so an image at x = 0.5 covers no pixel partly (seen with Wine 8).
# - Wine's GDI+ draws nothing of vertically centred text whose wrapped lines overflow the
#   layout rectangle; top-aligned text overflowing the same way is drawn and clipped (Wine 8).
# - GDI+ spaces the lines of the caption's CJK face closer than pango does: a 12-pixel cell
#   makes a caption no taller than the 15-pixel picture, so the taller button the test builds
#   cannot arise.
# - Not of the drawing library but of this build's use of it: platform/gdiplus antialiases
#   all text in grey, small Song text too; only the cairo drawing shows it in whole pixels.
set(WINDOWS_EXCLUDED_TESTS
    GraphicsTest.FloatingRectangleCoversPartialPixels
    GraphicsTest.TextIsClippedToItsLayoutRectangle
    ImageButtonTest.PictureIsCentredVerticallyInATallerButton
    ImageButtonTest.StripCaptionsAreCrispWhiteAtTwelvePixels)
list(JOIN WINDOWS_EXCLUDED_TESTS ":" excluded)

# One entry for the whole executable: listing the tests would start Wine at build time.
add_test(NAME unit_tests COMMAND unit_tests --gtest_filter=-${excluded})
set_tests_properties(unit_tests PROPERTIES
                     ENVIRONMENT "WINE_RUN_ROOT=${WINE_RUN_ROOT};DISPLAY=;WAYLAND_DISPLAY="
                     FIXTURES_REQUIRED wine LABELS unit TIMEOUT 600)

# The window backend's first end-to-end test: a Win32 window under Wine on a private display,
# in a Wine prefix of its own.
add_executable(win32_window_probe e2e/win32/window_probe.cpp)
target_include_directories(win32_window_probe PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(win32_window_probe PRIVATE platform_win32 platform_gdiplus base)
add_test(NAME e2e_win32_window
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/with-display --
                 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/win32/test_window.sh
                 ${PROJECT_SOURCE_DIR}/tools/wine-run $<TARGET_FILE:win32_window_probe>)
add_test(NAME e2e_win32_layered
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/with-display --compositor --
                 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/win32/test_layered.sh
                 ${PROJECT_SOURCE_DIR}/tools/wine-run $<TARGET_FILE:win32_window_probe>)
set_tests_properties(e2e_win32_window e2e_win32_layered PROPERTIES TIMEOUT 300 LABELS e2e)

# The web view's COM host objects and the browser's cookies.
target_sources(unit_tests PRIVATE
    unit/platform/win32/BrowserEventsTest.cpp
    unit/platform/win32/BrowserSiteTest.cpp
    unit/platform/win32/ExternalDispatchTest.cpp
    unit/platform/win32/WinInetCookiesTest.cpp)
target_link_libraries(unit_tests PRIVATE platform_win32)

# The web view itself needs windows, which Wine makes only on a display: its tests run on a
# private one, in a Wine prefix of their own.
add_executable(win32_web_view_tests unit/platform/win32/Win32WebViewTest.cpp)
target_include_directories(win32_web_view_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(win32_web_view_tests PRIVATE platform_win32 platform_gdiplus base
                                                   GTest::gtest_main)
add_test(NAME win32_web_view_tests
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/with-display --
                 ${PROJECT_SOURCE_DIR}/tools/wine-run $<TARGET_FILE:win32_web_view_tests>)
set_tests_properties(win32_web_view_tests PROPERTIES TIMEOUT 300 LABELS unit)

# The tray icon needs the taskbar of Wine's desktop, which runs only on a display: on a private
# one, in a Wine prefix of its own.
add_executable(win32_tray_icon_tests unit/platform/win32/Win32TrayIconTest.cpp)
target_include_directories(win32_tray_icon_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(win32_tray_icon_tests PRIVATE platform_win32 platform_gdiplus base
                                                    GTest::gtest_main)
add_test(NAME win32_tray_icon_tests
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/with-display --
                 ${PROJECT_SOURCE_DIR}/tools/wine-run $<TARGET_FILE:win32_tray_icon_tests>)
set_tests_properties(win32_tray_icon_tests PROPERTIES TIMEOUT 300 LABELS unit)

# The web view under Wine against the demo site: navigations are asked about with their whole
# address, and a game address the host cancels is never requested.
add_executable(win32_web_probe e2e/win32/web_probe.cpp)
target_include_directories(win32_web_probe PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(win32_web_probe PRIVATE platform_win32 platform_gdiplus browser base)
add_test(NAME e2e_win32_web
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/with-display --
                 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/win32/test_web.sh
                 ${PROJECT_SOURCE_DIR}/tools/wine-run $<TARGET_FILE:win32_web_probe>)
set_tests_properties(e2e_win32_web PROPERTIES TIMEOUT 300 LABELS e2e)

# The client itself under Wine: the launcher's place, picture, page, tray icon, a button's
# hover picture and the question before it ends.
add_test(NAME e2e_win32_launcher
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/with-display --compositor --tray --
                 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/win32/test_launcher.sh
                 ${PROJECT_SOURCE_DIR}/tools/wine-run $<TARGET_FILE:MicroGameClient>)
set_tests_properties(e2e_win32_launcher PROPERTIES TIMEOUT 400 LABELS e2e)

# The executable runs on a bare Windows: it imports no DLL outside the system's own.
find_program(MINGW_OBJDUMP NAMES ${MINGW_PREFIX}-objdump REQUIRED)
add_test(NAME windows_imports
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-imports.sh ${MINGW_OBJDUMP}
                 $<TARGET_FILE:MicroGameClient>)
set_tests_properties(windows_imports PROPERTIES LABELS unit TIMEOUT 60)

# What players get carries no debug information; the file it names beside it does.
add_test(NAME windows_stripped
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-stripped.sh ${MINGW_OBJDUMP}
                 $<TARGET_FILE:MicroGameClient>)
set_tests_properties(windows_stripped PROPERTIES LABELS unit TIMEOUT 60)

# The Win32 backend's own wait for events, on message-only windows.
target_sources(unit_tests PRIVATE unit/platform/win32/Win32BackendTest.cpp)

# The client itself under Wine, on a display with a tray, in a Wine prefix of its own: the
# hand-off to the game window, the boss key and the tray icon, what a start installs, the exit
# button and uninstallation. The probe tells the test where Wine puts the work area.
add_executable(win32_work_area_probe e2e/win32/work_area_probe.cpp)
add_test(NAME e2e_win32_game
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/with-display --compositor --tray --
                 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/win32/test_game.sh
                 ${PROJECT_SOURCE_DIR}/tools/wine-run $<TARGET_FILE:MicroGameClient>
                 $<TARGET_FILE:win32_work_area_probe>)
set_tests_properties(e2e_win32_game PROPERTIES TIMEOUT 600 LABELS e2e)

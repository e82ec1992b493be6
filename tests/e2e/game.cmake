# The game window on the GTK backend, opened straight on the demo site's game page.
add_executable(game_probe game_probe.cpp)
target_link_libraries(game_probe PRIVATE app game browser_host platform_gtk platform_cairo
                                         platform_linux PkgConfig::GIO)

# A desktop panel's work area, for the game window to maximise into.
find_package(X11 REQUIRED)
add_executable(fake_work_area fake_work_area.cpp)
target_link_libraries(fake_work_area PRIVATE X11::X11)
# The same under a window manager, which works the work area out from the panels' struts.
add_executable(fake_panel fake_panel.cpp)
target_link_libraries(fake_panel PRIVATE X11::X11)

foreach(check input bosskey)
    add_test(NAME e2e_game_${check}
             COMMAND ${WITH_DISPLAY} -- ${CMAKE_CURRENT_SOURCE_DIR}/test_game_window.sh
                     $<TARGET_FILE:game_probe> $<TARGET_FILE:fake_work_area> ${check})
    set_tests_properties(e2e_game_${check} PROPERTIES TIMEOUT 90 LABELS e2e)
endforeach()
add_drawing_test(e2e_game_frame 150
                 ${WITH_DISPLAY} -- ${CMAKE_CURRENT_SOURCE_DIR}/test_game_window.sh
                 $<TARGET_FILE:game_probe> $<TARGET_FILE:fake_work_area> frame)

# The game window under a window manager that places windows itself: opened maximised over the
# work area its panels leave, moved and resized, and maximised again.
add_test(NAME e2e_game_frame_openbox
         COMMAND ${WITH_DISPLAY} --wm openbox -- ${CMAKE_CURRENT_SOURCE_DIR}/test_game_window.sh
                 $<TARGET_FILE:game_probe> $<TARGET_FILE:fake_panel> frame)
set_tests_properties(e2e_game_frame_openbox PROPERTIES TIMEOUT 150 LABELS e2e)

# The hide button with no tray icon and no boss key: a window manager has to hold the window
# minimised for it to be reachable.
add_test(NAME e2e_game_hide_openbox
         COMMAND ${WITH_DISPLAY} --wm openbox -- ${CMAKE_CURRENT_SOURCE_DIR}/test_game_window.sh
                 $<TARGET_FILE:game_probe> $<TARGET_FILE:fake_panel> hide)
set_tests_properties(e2e_game_hide_openbox PROPERTIES TIMEOUT 150 LABELS e2e)

# The client's windows as the desktop sees them: their names, icons and no frames; and on a
# small screen with a panel at its side, the game window restored, moved and resized with its
# title strip on the work area.
add_test(NAME e2e_client_names_openbox
         COMMAND ${WITH_DISPLAY} --wm openbox -- ${CMAKE_CURRENT_SOURCE_DIR}/test_client_windows.sh
                 $<TARGET_FILE:MicroGameClient> $<TARGET_FILE:fake_panel> names)
set_tests_properties(e2e_client_names_openbox PROPERTIES TIMEOUT 120 LABELS e2e)
add_test(NAME e2e_client_reach
         COMMAND ${WITH_DISPLAY} --size 1366x768 --
                 ${CMAKE_CURRENT_SOURCE_DIR}/test_client_windows.sh
                 $<TARGET_FILE:MicroGameClient> $<TARGET_FILE:fake_work_area> reach)
set_tests_properties(e2e_client_reach PROPERTIES TIMEOUT 120 LABELS e2e)
add_test(NAME e2e_client_reach_openbox
         COMMAND ${WITH_DISPLAY} --wm openbox --size 1366x768 --
                 ${CMAKE_CURRENT_SOURCE_DIR}/test_client_windows.sh
                 $<TARGET_FILE:MicroGameClient> $<TARGET_FILE:fake_panel> reach)
set_tests_properties(e2e_client_reach_openbox PROPERTIES TIMEOUT 150 LABELS e2e)
# The keyboard where the player looks, with and without a window manager: the boss key's
# dialog takes it as it opens (its frame a fixed dialog's), and the game window shown again by
# the boss key has it, its page the keys.
foreach(check dialog return)
    add_test(NAME e2e_game_${check}
             COMMAND ${WITH_DISPLAY} -- ${CMAKE_CURRENT_SOURCE_DIR}/test_game_window.sh
                     $<TARGET_FILE:game_probe> $<TARGET_FILE:fake_work_area> ${check})
    set_tests_properties(e2e_game_${check} PROPERTIES TIMEOUT 120 LABELS e2e)
    add_test(NAME e2e_game_${check}_openbox
             COMMAND ${WITH_DISPLAY} --wm openbox -- ${CMAKE_CURRENT_SOURCE_DIR}/test_game_window.sh
                     $<TARGET_FILE:game_probe> $<TARGET_FILE:fake_panel> ${check})
    set_tests_properties(e2e_game_${check}_openbox PROPERTIES TIMEOUT 150 LABELS e2e)
endforeach()

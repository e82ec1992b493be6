# The client's launcher, run for real on a composited display with a tray: where it opens and
# what it draws, its buttons and dragging under the pointer, and how it ends.
foreach(check pointer exit)
    add_test(NAME e2e_launcher_${check}
             COMMAND ${WITH_DISPLAY} --compositor --tray --
                     ${CMAKE_CURRENT_LIST_DIR}/test_launcher.sh $<TARGET_FILE:MicroGameClient>
                     $<TARGET_FILE:window_probe> ${check})
    set_tests_properties(e2e_launcher_${check} PROPERTIES TIMEOUT 60 LABELS e2e)
endforeach()
add_drawing_test(e2e_launcher_appearance 60
                 ${WITH_DISPLAY} --compositor --tray --
                 ${CMAKE_CURRENT_LIST_DIR}/test_launcher.sh $<TARGET_FILE:MicroGameClient>
                 $<TARGET_FILE:window_probe> appearance)

# The launcher page against the demo site.
add_test(NAME e2e_client_page
         COMMAND ${WITH_DISPLAY} --compositor --tray --
                 ${CMAKE_CURRENT_LIST_DIR}/test_client_page.sh $<TARGET_FILE:MicroGameClient>)
set_tests_properties(e2e_client_page PROPERTIES TIMEOUT 90 LABELS e2e)

# The whole road: login, the game window (dark until its page paints) and its commands, exit.
add_drawing_test(e2e_game_road 90
                 ${WITH_DISPLAY} -- ${CMAKE_CURRENT_LIST_DIR}/test_game_road.sh
                 $<TARGET_FILE:MicroGameClient>)

# A game page that waits for its start music to end before it moves: the music may play with
# no click, and the page moves in the game window.
add_drawing_test(e2e_game_music 90
                 ${WITH_DISPLAY} -- ${CMAKE_CURRENT_LIST_DIR}/test_game_music.sh
                 $<TARGET_FILE:MicroGameClient>)

# Once more under a window manager that places windows itself and frames them: the launcher
# and its page where the client puts them, the clicks its transparent parts let through, both
# dragged together, the exit button answering after the drag.
foreach(check appearance pointer)
    add_test(NAME e2e_launcher_${check}_openbox
             COMMAND ${WITH_DISPLAY} --wm openbox --compositor --tray --
                     ${CMAKE_CURRENT_LIST_DIR}/test_launcher.sh $<TARGET_FILE:MicroGameClient>
                     $<TARGET_FILE:window_probe> ${check})
    set_tests_properties(e2e_launcher_${check}_openbox PROPERTIES TIMEOUT 60 LABELS e2e)
endforeach()
# The road too: the page takes the keys at once, and the hand-off's moves off the screen.
add_test(NAME e2e_game_road_openbox
         COMMAND ${WITH_DISPLAY} --wm openbox -- ${CMAKE_CURRENT_LIST_DIR}/test_game_road.sh
                 $<TARGET_FILE:MicroGameClient>)
set_tests_properties(e2e_game_road_openbox PROPERTIES TIMEOUT 90 LABELS e2e)
# The web process the launcher's and the game's pages share, killed: both come back in one.
add_test(NAME e2e_client_crash
         COMMAND ${WITH_DISPLAY} -- ${CMAKE_CURRENT_LIST_DIR}/test_client_crash.sh
                 $<TARGET_FILE:MicroGameClient>)
set_tests_properties(e2e_client_crash PROPERTIES TIMEOUT 120 LABELS e2e)
# The login field's caret, as either renderer draws it: it stops blinking after the desktop's
# timeout and blinks again after input; with blinking off on the desktop it never blinks.
foreach(check blinks steady)
    add_drawing_test(e2e_client_caret_${check} 120
                     ${WITH_DISPLAY} -- ${CMAKE_CURRENT_LIST_DIR}/test_client_caret.sh
                     $<TARGET_FILE:MicroGameClient> ${check})
endforeach()
# With no window manager and no tray, nothing could bring a minimised launcher back: the
# minimise button leaves it on the screen.
add_test(NAME e2e_launcher_alone
         COMMAND ${WITH_DISPLAY} --compositor --
                 ${CMAKE_CURRENT_LIST_DIR}/test_launcher.sh $<TARGET_FILE:MicroGameClient>
                 $<TARGET_FILE:window_probe> alone)
set_tests_properties(e2e_launcher_alone PROPERTIES TIMEOUT 60 LABELS e2e)
# The launcher dragged by its picture: its page follows it during the drag and keeps the
# keys after it, with a window manager carrying out the drag and without one.
add_test(NAME e2e_launcher_drag
         COMMAND ${WITH_DISPLAY} --compositor --tray --
                 ${CMAKE_CURRENT_LIST_DIR}/test_launcher_drag.sh $<TARGET_FILE:MicroGameClient>)
set_tests_properties(e2e_launcher_drag PROPERTIES TIMEOUT 90 LABELS e2e)
add_test(NAME e2e_launcher_drag_openbox
         COMMAND ${WITH_DISPLAY} --wm openbox --compositor --tray --
                 ${CMAKE_CURRENT_LIST_DIR}/test_launcher_drag.sh $<TARGET_FILE:MicroGameClient>)
set_tests_properties(e2e_launcher_drag_openbox PROPERTIES TIMEOUT 90 LABELS e2e)

# The client installing itself on a real start, and its uninstall entry removing everything:
# with its message box, and from a console without a display (the start before it under a
# window manager).
add_test(NAME e2e_install
         COMMAND ${WITH_DISPLAY} -- ${CMAKE_CURRENT_LIST_DIR}/test_install.sh
                 $<TARGET_FILE:MicroGameClient> box)
set_tests_properties(e2e_install PROPERTIES TIMEOUT 150 LABELS e2e)
add_test(NAME e2e_install_console
         COMMAND ${WITH_DISPLAY} --wm openbox -- ${CMAKE_CURRENT_LIST_DIR}/test_install.sh
                 $<TARGET_FILE:MicroGameClient> console)
set_tests_properties(e2e_install_console PROPERTIES TIMEOUT 150 LABELS e2e)

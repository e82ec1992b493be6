# The client installing itself on a real start, and its uninstall entry removing everything.
add_test(NAME e2e_install
         COMMAND ${WITH_DISPLAY} -- ${CMAKE_CURRENT_LIST_DIR}/test_install.sh
                 $<TARGET_FILE:MicroGameClient>)
set_tests_properties(e2e_install PROPERTIES TIMEOUT 150 LABELS e2e)

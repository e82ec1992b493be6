# The run command stopped with SIGTERM: the client, its web processes and the demo site end with
# it. It runs the client built here, without setting up or building.
add_test(NAME e2e_run_command
         COMMAND ${WITH_DISPLAY} --compositor --tray --
                 ${CMAKE_CURRENT_LIST_DIR}/test_run_command.sh ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_run_command PROPERTIES TIMEOUT 90 LABELS e2e)

# Web views on the GTK backend: pages served from 127.0.0.1 by a server each test starts.
add_executable(web_probe web_probe.cpp)
target_link_libraries(web_probe PRIVATE page_keeper platform_gtk platform_cairo platform_linux)

foreach(name navigation cookies data_folder user_folders renderer)
    add_test(NAME e2e_web_${name}
             COMMAND ${WITH_DISPLAY} -- ${CMAKE_CURRENT_SOURCE_DIR}/test_web_${name}.sh
                     $<TARGET_FILE:web_probe>)
    set_tests_properties(e2e_web_${name} PROPERTIES TIMEOUT 90 LABELS e2e)
endforeach()
# What these check is drawn on the screen, by either renderer.
foreach(name layout mouse crash unreachable)
    add_drawing_test(e2e_web_${name} 90
                     ${WITH_DISPLAY} -- ${CMAKE_CURRENT_SOURCE_DIR}/test_web_${name}.sh
                     $<TARGET_FILE:web_probe>)
endforeach()
# A page is hidden from the engine, and animates nothing, while its window is hidden or has no
# room for it, with either renderer.
add_drawing_test(e2e_web_visibility 90
                 ${WITH_DISPLAY} -- ${CMAKE_CURRENT_SOURCE_DIR}/test_web_visibility.sh
                 $<TARGET_FILE:web_probe>)
# Two probes in turn, one waiting out the keeper's limit for a page that does not answer.
# A slow site and a site that sends its page away: the program's waiting text and own page.
add_drawing_test(e2e_web_waiting 120
                 ${WITH_DISPLAY} -- ${CMAKE_CURRENT_SOURCE_DIR}/test_web_waiting.sh
                 $<TARGET_FILE:web_probe>)
add_test(NAME e2e_web_hung
         COMMAND ${WITH_DISPLAY} -- ${CMAKE_CURRENT_SOURCE_DIR}/test_web_hung.sh
                 $<TARGET_FILE:web_probe>)
set_tests_properties(e2e_web_hung PROPERTIES TIMEOUT 150 LABELS e2e)

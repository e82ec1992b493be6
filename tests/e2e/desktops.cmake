# The road under the compositors of the two common Linux desktops, nested on the test's display
# with their Xwayland: the launcher and the game window as a player meets them there.
add_executable(desktop_backdrop desktop_backdrop.cpp)
target_link_libraries(desktop_backdrop PRIVATE X11::X11)

foreach(desktop mutter kwin)
    add_test(NAME e2e_desktop_road_${desktop}
             COMMAND ${WITH_DISPLAY} --desktop ${desktop} --
                     ${CMAKE_CURRENT_LIST_DIR}/test_desktop_road.sh $<TARGET_FILE:MicroGameClient>
                     $<TARGET_FILE:desktop_backdrop> $<TARGET_FILE:fake_panel>)
    set_tests_properties(e2e_desktop_road_${desktop} PROPERTIES TIMEOUT 300 LABELS e2e)
endforeach()

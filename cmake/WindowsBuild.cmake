# What the Windows build makes: the libraries above the platform exactly as on Linux, the
# platform's Windows implementations (platform/gdiplus, platform/windows), the resources
# through windres, and the unit tests that mean the same on Windows, run under Wine. Nothing
# here needs a program built for the build machine: the artwork is committed, and windres and
# the compilers are the cross tool chain's own.
enable_language(RC)
enable_testing()

# GoogleTest for the target, from the sources Debian ships; it is built with its own flags,
# not the project's warnings-as-errors.
set(GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the target")
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main gmock gmock_main)
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "")
endforeach()

foreach(folder ${MICRO_CLIENT_FOLDERS})
    add_subdirectory(${folder})
endforeach()
add_subdirectory(tests)

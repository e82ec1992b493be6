# The unit tests built with AddressSanitizer, LeakSanitizer and UBSan (MICRO_CLIENT_SANITIZE).
# The options live in the executable, so gtest's test discovery, ctest and a run by hand all
# use the same ones and the same leak suppressions.
target_sources(unit_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SanitizerOptions.cpp)
target_compile_definitions(unit_tests PRIVATE
    MICRO_CLIENT_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
# GLib's slice allocator hands out GObjects from blocks it keeps for good, which would hide a
# leaked object from LeakSanitizer; plain malloc shows it. It must be set before the process
# starts: GLib reads it in its own constructors.
list(APPEND unit_test_properties ENVIRONMENT G_SLICE=always-malloc)

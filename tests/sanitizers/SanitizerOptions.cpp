// Default options the sanitizer runtimes ask the executable for before main. The environment's
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still override them.

extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1:"
           "detect_stack_use_after_return=1:strict_string_checks=1";
}

// Only the system libraries' own leaks are suppressed; anything of ours fails the run.
const char* __lsan_default_options() {
    return "suppressions=" MICRO_CLIENT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}

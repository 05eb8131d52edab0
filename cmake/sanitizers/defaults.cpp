// The options each sanitizer's runtime starts with, in every program of a sanitizer build (the
// environment's ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS and TSAN_OPTIONS still add to them). The
// runtime asks for these before any constructor runs: nothing here may be instrumented or allocate.

#define QNF22_SIN_INSTRUMENTAR extern "C" __attribute__((visibility("default"), used, no_sanitize_address))

// A leak at exit fails the run too; a global read before its constructor ran is reported.
QNF22_SIN_INSTRUMENTAR const char* __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1";
}

QNF22_SIN_INSTRUMENTAR const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

QNF22_SIN_INSTRUMENTAR const char* __lsan_default_options() {
    return "suppressions=" QNF22_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

// second_deadlock_stack: an inverted lock order shows where each lock was taken.
QNF22_SIN_INSTRUMENTAR const char* __tsan_default_options() {
    return "suppressions=" QNF22_TSAN_SUPPRESSIONS ":second_deadlock_stack=1:print_suppressions=0";
}

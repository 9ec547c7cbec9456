// Runtime options that every program of the sanitized build starts with; ASAN_OPTIONS,
// LSAN_OPTIONS and UBSAN_OPTIONS in the environment still override them one by one.

#define RISK_DEFAULT_OPTIONS(name) \
  __attribute__((visibility("default"), used)) const char* name(void)

RISK_DEFAULT_OPTIONS(__asan_default_options);
RISK_DEFAULT_OPTIONS(__lsan_default_options);
RISK_DEFAULT_OPTIONS(__ubsan_default_options);

RISK_DEFAULT_OPTIONS(__asan_default_options) {
  // A failed allocation returns null, as without the sanitizer: the program reports it.
  return "detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1"
         ":allocator_may_return_null=1";
}

RISK_DEFAULT_OPTIONS(__lsan_default_options) {
  // The table of used suppressions would land in the standard error that tests compare.
  return "suppressions=" RISK_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

RISK_DEFAULT_OPTIONS(__ubsan_default_options) {
  return "print_stacktrace=1:halt_on_error=1";
}

# AddressSanitizer and UndefinedBehaviorSanitizer (QUORVIN_SANITIZE), and the one environment every
# test and replay program runs with: leaks reported (a leak fails the test unless
# tests/lsan.supp names it, with its reason), the first undefined behaviour stops the program with
# its stack. Without the sanitizers the variables are read by nothing.
if(QUORVIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

set(QUORVIN_SANITIZER_ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
# The same for programs started outside ctest (scripts/fuzz): one VAR=value a line.
list(JOIN QUORVIN_SANITIZER_ENVIRONMENT "\n" quorvin_sanitizer_lines)
file(WRITE "${CMAKE_BINARY_DIR}/sanitizer-environment" "${quorvin_sanitizer_lines}\n")

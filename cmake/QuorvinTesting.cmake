# How tests are declared. Every test knows where the third-party picture corpus would be (tests that
# use it skip when it is absent), has a private XDG runtime folder and the sanitizer environment.
include(GoogleTest)

set(QUORVIN_CORPUS_DIR "${PROJECT_SOURCE_DIR}/../shared/corpus" CACHE PATH "Third-party image corpora")
set(QUORVIN_TEST_RUNTIME_DIR "${CMAKE_BINARY_DIR}/xdg-runtime")
file(MAKE_DIRECTORY "${QUORVIN_TEST_RUNTIME_DIR}")
file(CHMOD "${QUORVIN_TEST_RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(QUORVIN_TEST_ENVIRONMENT
  "XDG_RUNTIME_DIR=${QUORVIN_TEST_RUNTIME_DIR}" ${QUORVIN_SANITIZER_ENVIRONMENT})

# quorvin_add_test(NAME SOURCES ... LIBS ... [TIMEOUT seconds])
# One GoogleTest program on Qt's offscreen platform. Each of its cases is its own ctest entry,
# named PROGRAM.Suite.Case, so that a failure names its case; TIMEOUT (600 s) is per case.
function(quorvin_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUORVIN_CORPUS_DIR="${QUORVIN_CORPUS_DIR}"
    QUORVIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUORVIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  # The environment comes through `cmake -E env` in front of the program, for the listing as for
  # each case: CMake 3.25 passes the properties of discovered tests on element by element, which
  # splits an ENVIRONMENT of several variables.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;${QUORVIN_TEST_ENVIRONMENT}")
  # The cases are listed when ctest starts, not after each build. Listing starts the program
  # without running a case; under the sanitizers that start can take a while on a busy machine.
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# quorvin_add_script_test(NAME COMMAND ... [TIMEOUT seconds] [VIRTUAL_DISPLAY])
# A test run by a script or program outside GoogleTest, for example the real program in a virtual
# display. It exits 77 to be counted as skipped where its tools are missing.
# VIRTUAL_DISPLAY: the test starts its own X server with `xvfb-run -a`. Two of those starting at
# once can pick the same free display number, and one of them then fails, so they take turns.
function(quorvin_add_script_test name)
  cmake_parse_arguments(T "VIRTUAL_DISPLAY" "TIMEOUT" "COMMAND" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 180)
  endif()
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    SKIP_RETURN_CODE 77
    ENVIRONMENT "${QUORVIN_TEST_ENVIRONMENT}")
  if(T_VIRTUAL_DISPLAY)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK virtual_display)
  endif()
endfunction()

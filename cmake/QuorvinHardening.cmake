# Debian's hardening flags, as dpkg-buildflags gives them to every package it builds: the stack
# protector, _FORTIFY_SOURCE, format checks, and a read-only relocation table bound at start-up
# (RELRO, BIND_NOW). Debian's compiler makes position-independent executables by default, and the
# Qt libraries require it, so the program stays PIE. The build type keeps choosing optimisation and
# debug information (-O2 and -g are taken out), and no file paths are rewritten.
# The sanitizer and fuzzing builds go without: _FORTIFY_SOURCE needs optimisation and duplicates
# what AddressSanitizer checks.
find_program(QUORVIN_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT QUORVIN_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags is missing (Debian's dpkg-dev): run scripts/install-deps, "
    "or configure with -DQUORVIN_HARDEN=OFF")
endif()

# The value of one flag variable (CPPFLAGS, CFLAGS, CXXFLAGS, LDFLAGS) as a list of arguments.
function(quorvin_dpkg_buildflags variable out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
      "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
      "DEB_${variable}_MAINT_STRIP=-g -O2"
      ${QUORVIN_DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

quorvin_dpkg_buildflags(CPPFLAGS quorvin_cppflags)
quorvin_dpkg_buildflags(CFLAGS quorvin_cflags)
quorvin_dpkg_buildflags(CXXFLAGS quorvin_cxxflags)
quorvin_dpkg_buildflags(LDFLAGS quorvin_ldflags)
add_compile_options(${quorvin_cppflags}
  "$<$<COMPILE_LANGUAGE:C>:${quorvin_cflags}>"
  "$<$<COMPILE_LANGUAGE:CXX>:${quorvin_cxxflags}>")
add_link_options(${quorvin_ldflags})
message(STATUS "Hardening: ${quorvin_cppflags} ${quorvin_cxxflags} ${quorvin_ldflags}")

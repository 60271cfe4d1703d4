# Every test carries exactly one label that says what kind of test it is, so that `ctest -L`
# runs one kind (docs/development.md, "Test labels"):
#   unit     a part of the program alone, without a window; the checks of the sources and scripts
#   window   the real windows on SDL's dummy drivers
#   e2e      a whole program as a user runs it
#   package  what is shipped: the packages, their metadata and pages, the committed generated files
#   windows  every test of the Windows cross build, which all run under its emulator
# Included by the project and by the tools that also build alone.
include_guard(GLOBAL)

set(VELMORA_TEST_KINDS unit window e2e package windows)

# The label of a test of the given kind, into the variable named.
function(velmora_test_label kind result)
  if(NOT kind IN_LIST VELMORA_TEST_KINDS OR kind STREQUAL "windows")
    message(FATAL_ERROR "no test kind '${kind}': one of unit, window, e2e, package (a cross build gives windows)")
  endif()
  if(CMAKE_CROSSCOMPILING)
    set(kind windows)
  endif()
  set(${result} ${kind} PARENT_SCOPE)
endfunction()

# Labels the tests named with their kind: velmora_label(KIND TEST...).
function(velmora_label kind)
  velmora_test_label(${kind} label)
  set_tests_properties(${ARGN} PROPERTIES LABELS ${label})
endfunction()

# Runs a generator into a fresh folder and compares what it writes, byte for byte, with the
# committed files. Fails on any difference, a missing file or an extra one.
# Usage: cmake -DGENERATOR=... -DOUTPUT=... -DEXPECTED=... "-DFILES=a;b;..." -DUPDATE_TARGET=...
#        -P CompareGenerated.cmake
foreach(var GENERATOR OUTPUT EXPECTED FILES UPDATE_TARGET)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompareGenerated.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${result}")
endif()

file(GLOB_RECURSE written RELATIVE ${OUTPUT} ${OUTPUT}/*)
list(SORT written)
set(expected ${FILES})
list(SORT expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "the generator wrote [${written}], expected [${expected}]")
endif()

set(differing "")
foreach(name ${FILES})
  if(NOT EXISTS ${EXPECTED}/${name})
    list(APPEND differing "${name} (not committed)")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${EXPECTED}/${name}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing ${name})
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "differ from the committed files (regenerate with the ${UPDATE_TARGET} target): ${differing}")
endif()
list(LENGTH FILES count)
message(STATUS "all ${count} files match")

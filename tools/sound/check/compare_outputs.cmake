# Runs the synthesiser into a fresh folder and compares every file it writes, byte for
# byte, with the committed one. Fails on any difference, a missing file or an extra one.
# Usage: cmake -DGENERATOR=... -DOUTPUT_DIR=... -DREFERENCE_DIR=... -P compare_outputs.cmake
foreach(var GENERATOR OUTPUT_DIR REFERENCE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "compare_outputs.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(COMMAND ${GENERATOR} ${OUTPUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the synthesiser failed: ${result}")
endif()

set(expected big1.wav big2.wav chance.wav jacgame.wav reg.wav single.wav payout.wav
             sin.wav window.wav stop.wav start.wav bet.wav auto.wav)
file(GLOB written RELATIVE ${OUTPUT_DIR} ${OUTPUT_DIR}/*)
list(SORT written)
set(sorted_expected ${expected})
list(SORT sorted_expected)
if(NOT written STREQUAL sorted_expected)
  message(FATAL_ERROR "the synthesiser wrote [${written}], expected [${sorted_expected}]")
endif()

set(differing "")
foreach(name ${expected})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT_DIR}/${name} ${REFERENCE_DIR}/${name}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing ${name})
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "differ from resources/ (regenerate with the velmora-sound-update target): ${differing}")
endif()
list(LENGTH expected count)
message(STATUS "all ${count} files match")

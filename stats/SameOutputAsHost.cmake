# A cross build's velmora-stats (STATS: Windows, run by its emulator, Wine) and the host build's
# (HOST_STATS: Linux) write the same bytes for the same command line, in every format; and a run
# split between the two systems merges, on either of them, into the whole run's report.
# WORK is a folder for the outputs.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run system name)  # ARGN: the arguments
  set(program ${HOST_STATS})
  if(system STREQUAL "windows")
    set(program ${STATS})
  endif()
  execute_process(COMMAND ${program} ${ARGN} WORKING_DIRECTORY ${WORK}
    OUTPUT_FILE ${WORK}/${name}-${system}.txt ERROR_VARIABLE err RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${system}: velmora-stats ${ARGN} gave exit ${result}: ${err}")
  endif()
endfunction()

function(require_same what a b)  # two files in WORK
  file(SIZE ${WORK}/${a} size)
  execute_process(COMMAND cmp ${a} ${b} WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE difference RESULT_VARIABLE different)
  if(different)
    file(SIZE ${WORK}/${b} other_size)
    message(FATAL_ERROR "${what}: ${a} holds ${size} bytes, ${b} ${other_size}: ${difference}")
  endif()
  message(STATUS "${what}: ${a} and ${b} hold the same ${size} bytes")
endfunction()

function(compare name)  # ARGN: the arguments
  run(linux ${name} ${ARGN})
  run(windows ${name} ${ARGN})
  require_same(${name} ${name}-linux.txt ${name}-windows.txt)
endfunction()

set(run --setting all --games 20000 --seed 7)
compare(table ${run} --threads 2)
compare(csv --setting all --games 20000 --seed 8 --format csv)
compare(json --setting 2 --games 50000 --seed 9 --format json)
compare(rates --games 20000 --seed 10 --format rates)
compare(guess guess --games 3000 --big 12 --reg 10 --single 110 --cherry 14)
compare(guess-json guess --games 3000 --big 12 --reg 10 --single 110 --cherry 14 --format json)
compare(help --help)

# Half of the table's run played on each system; the halves merged on either give its report.
compare(half-0 ${run} --batches 0/2)
compare(half-1 ${run} --batches 1/2)
foreach(system linux windows)
  run(${system} merged merge half-0-linux.txt half-1-windows.txt)
  require_same("merged on ${system}" merged-${system}.txt table-linux.txt)
endforeach()

# Each bad command line must end with a message naming the program and a failing exit code;
# --help must succeed and print the usage. Arguments of one case are separated by commas.
set(cases
  "--setting,7" "--setting,0" "--setting" "--games,0" "--games,12x" "--games,-5" "--games,99999999999999999999"
  "--threads,0" "--threads,many" "--format,xml" "--seed,abc" "--verbose" "extra" "--help=yes"
  "--batches,10" "--batches,2-1" "--batches,0/11" "--batches,0-3,--format,csv" "--batch-count=1")
foreach(case IN LISTS cases)
  string(REPLACE "," ";" arguments "${case}")
  execute_process(COMMAND ${STATS} --games 10 ${arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0 OR NOT err MATCHES "^velmora-stats: ")
    message(FATAL_ERROR "\"${case}\" gave exit ${result} and \"${err}\"")
  endif()
endforeach()
execute_process(COMMAND ${STATS} --help RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out MATCHES "^Usage: velmora-stats")
  message(FATAL_ERROR "--help gave exit ${result} and \"${out}\"")
endif()

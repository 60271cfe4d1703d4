# Each bad command line must end with a message naming the program and a failing exit code;
# --help must succeed and print the usage. Arguments of one case are separated by commas.
set(cases
  "--setting,7" "--setting,0" "--setting" "--games,0" "--games,12x" "--games,-5" "--games,99999999999999999999"
  "--threads,0" "--threads,many" "--format,xml" "--seed,abc" "--verbose" "extra" "--help=yes"
  "--batches,10" "--batches,2-1" "--batches,0/11" "--batches,0-3,--format,csv" "--batch-count=1"
  "--setting,2,--format,rates" "--batches,0-3,--format,rates")
foreach(case IN LISTS cases)
  string(REPLACE "," ";" arguments "${case}")
  execute_process(COMMAND ${STATS} --games 10 ${arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # Under Wine the runner may tell, before the program's own message, that it ran it again.
  string(REGEX REPLACE "run-under-wine\\.sh: [^\n]*\n" "" err "${err}")
  if(result EQUAL 0 OR NOT err MATCHES "^velmora-stats: ")
    message(FATAL_ERROR "\"${case}\" gave exit ${result} and \"${err}\"")
  endif()
endforeach()
# guess: each refusal names what is wrong and ends with 2, a wrong command line.
set(guess_cases
  "--big,1,--reg,1,--single,1=needs --games" "--games,100,--reg,1,--single,1=needs --games"
  "--games,100,--big,-1,--reg,0,--single,0=0 or more" "--games,100,--big,1,--reg,1,--single,x=wants a number"
  "--games,10,--big,5,--reg,5,--single,5=bonuses in 10 normal games"
  "--games,10,--big,0,--reg,0,--single,0,--cherry,11=cherry wins in 10"
  "--games,10,--big,0,--reg,0,--single,0,--format,csv=table or json"
  "--games,10,--big,0,--reg,0,--single,0,--seed,1=guess takes" "--games,10,--big=needs a value"
  # An option given twice: which count was meant is not known.
  "--games,100,--big,1,--reg,0,--single,0,--big,3=--big is given twice"
  "--games,100,--games,200,--big,1,--reg,0,--single,0=--games is given twice"
  "--games,100,--big,1,--reg,0,--single,4,--single,4=--single is given twice"
  "--games,100,--big,1,--reg,0,--single,0,--cherry,1,--cherry,2=--cherry is given twice"
  "--games,100,--big,1,--reg,0,--single,0,--format,json,--format,table=--format is given twice"
  # The prior: six weights of 0 or more, not all 0 (written with / for the commas between them).
  "--games,10,--big,0,--reg,0,--single,0,--prior,1/1/1/1/1=six weights, settings 1 to 6, not 5"
  "--games,10,--big,0,--reg,0,--single,0,--prior,1/1/1/1/1/1/1=not more"
  "--games,10,--big,0,--reg,0,--single,0,--prior,1/1/-2/1/1/1=setting 3 is \"-2\", not a number of 0 or more"
  "--games,10,--big,0,--reg,0,--single,0,--prior,1/x/1/1/1/1=setting 2 is \"x\""
  "--games,10,--big,0,--reg,0,--single,0,--prior,0/0/0/0/0/0=all 0"
  "--games,10,--big,0,--reg,0,--single,0,--prior=needs a value")
foreach(case IN LISTS guess_cases)
  string(REPLACE "=" ";" parts "${case}")
  list(GET parts 0 arguments)
  list(GET parts 1 expected)
  string(REPLACE "," ";" arguments "${arguments}")
  string(REPLACE "/" "," arguments "${arguments}")
  execute_process(COMMAND ${STATS} guess ${arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # Under Wine the runner may tell, before the program's own message, that it ran it again.
  string(REGEX REPLACE "run-under-wine\\.sh: [^\n]*\n" "" err "${err}")
  if(NOT result EQUAL 2 OR NOT err MATCHES "^velmora-stats: " OR NOT err MATCHES "${expected}" OR NOT out STREQUAL "")
    message(FATAL_ERROR "guess \"${case}\" gave exit ${result}, \"${out}\" and \"${err}\"")
  endif()
endforeach()
execute_process(COMMAND ${STATS} guess --games 3000 --big 12 --reg 10 --single 110 --cherry 14 --format json
  RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out MATCHES "\"probabilities\": \\[")
  message(FATAL_ERROR "guess gave exit ${result} and \"${out}\"")
endif()
execute_process(COMMAND ${STATS} --help RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out MATCHES "^Usage: velmora-stats")
  message(FATAL_ERROR "--help gave exit ${result} and \"${out}\"")
endif()

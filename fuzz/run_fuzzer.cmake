# Runs one libFuzzer target for a bounded time from a copy of its seed corpus
# (the repository's corpus is never written). Fails when the fuzzer does.
#
#   cmake -DFUZZER=<exe> -DSEEDS=<dir> -DDICT=<file, used if present>
#         -DWORK=<dir> -DSECONDS=<n> -P run_fuzzer.cmake
#
# WORK is made anew with corpus/, artifacts/ and fuzz.log.
foreach(var FUZZER SEEDS DICT WORK SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_fuzzer.cmake: ${var} is not set")
  endif()
endforeach()

file(GLOB seeds "${SEEDS}/*")
if(NOT seeds)
  message(FATAL_ERROR "no seeds in ${SEEDS}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
file(COPY ${seeds} DESTINATION "${WORK}/corpus")

set(dict_option)
if(EXISTS "${DICT}")
  set(dict_option "-dict=${DICT}")
endif()

set(log "${WORK}/fuzz.log")
math(EXPR limit "${SECONDS} + 60")
execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS}
    -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 ${dict_option}
    "-artifact_prefix=${WORK}/artifacts/" "${WORK}/corpus"
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_FILE "${log}" ERROR_FILE "${log}"
  TIMEOUT ${limit}
  RESULT_VARIABLE result)

# tail(COUNT OUT [WITHOUT_STATS]): the last COUNT lines of the log, read as
# bytes; WITHOUT_STATS leaves out the final statistics.
function(tail count out)
  file(READ "${log}" text)
  if(ARGV2 STREQUAL "WITHOUT_STATS")
    string(REGEX REPLACE "(^|\n)stat::[^\n]*" "" text "${text}")
  endif()
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(LENGTH "${text}" cut)
  foreach(i RANGE 1 ${count})
    string(SUBSTRING "${text}" 0 ${cut} head)
    string(FIND "${head}" "\n" cut REVERSE)
    if(cut EQUAL -1)
      set(cut 0)
      break()
    endif()
  endforeach()
  string(SUBSTRING "${text}" ${cut} -1 text)
  string(REGEX REPLACE "^\n" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(NOT result EQUAL 0)
  tail(40 last)
  message("${last}")
  message(FATAL_ERROR "fuzzer failed (${result}); log ${log}, artifacts in ${WORK}/artifacts/")
endif()

tail(8 last WITHOUT_STATS)
message("${last}")
file(STRINGS "${log}" units REGEX "^stat::number_of_executed_units")
message("${units}")

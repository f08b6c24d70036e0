# Runs the real kelmocut executable (through EMULATOR when cross compiling)
# and checks what it did.
#   NAME             prefix of this run's files in the current binary folder
#   ARGS             the arguments, separated by "|"; @CSV@ stands for OUTPUT_CSV
#   INPUT            optional file given as standard input
#   STATUS           expected exit status
#   EXPECTED_STDOUT  optional file that standard output must equal byte for byte
#   EXPECTED_STDERR  optional text that standard error must equal, plus a line feed
#   STDERR_CONTAINS  optional text that standard error must contain
#   QUIET            when ON, standard error must be empty
#   EXPECTED_CSV     optional file that OUTPUT_CSV must equal byte for byte
# Output goes through files: a pipe would stay open behind Wine's helpers.
set(stdout_file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.out)
set(stderr_file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.err)
set(csv_file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.csv)
file(REMOVE ${stdout_file} ${stderr_file} ${csv_file})

string(REPLACE "@CSV@" "${csv_file}" arguments "${ARGS}")
string(REPLACE "|" ";" arguments "${arguments}")
if(INPUT)
  set(input_option INPUT_FILE ${INPUT})
else()
  set(input_option INPUT_FILE ${CMAKE_CURRENT_LIST_FILE})
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments}
  ${input_option}
  OUTPUT_FILE ${stdout_file} ERROR_FILE ${stderr_file}
  RESULT_VARIABLE status TIMEOUT 50)

set(problems "")
if(NOT status STREQUAL "${STATUS}")
  string(APPEND problems "exit status ${status}, expected ${STATUS}\n")
endif()
if(EXPECTED_STDOUT)
  file(SHA256 ${stdout_file} actual)
  file(SHA256 ${EXPECTED_STDOUT} wanted)
  if(NOT actual STREQUAL wanted)
    string(APPEND problems "standard output differs from ${EXPECTED_STDOUT}\n")
  endif()
endif()
file(READ ${stderr_file} error_text)
if(DEFINED EXPECTED_STDERR AND NOT error_text STREQUAL "${EXPECTED_STDERR}\n")
  string(APPEND problems "standard error is not \"${EXPECTED_STDERR}\"\n")
endif()
if(QUIET AND NOT error_text STREQUAL "")
  string(APPEND problems "standard error is not empty\n")
endif()
if(STDERR_CONTAINS)
  string(FIND "${error_text}" "${STDERR_CONTAINS}" at)
  if(at EQUAL -1)
    string(APPEND problems "standard error lacks \"${STDERR_CONTAINS}\"\n")
  endif()
endif()
if(EXPECTED_CSV)
  if(NOT EXISTS ${csv_file})
    string(APPEND problems "no CSV file was written\n")
  else()
    file(SHA256 ${csv_file} actual)
    file(SHA256 ${EXPECTED_CSV} wanted)
    if(NOT actual STREQUAL wanted)
      string(APPEND problems "the CSV file differs from ${EXPECTED_CSV}\n")
    endif()
  endif()
endif()

if(problems)
  file(READ ${stdout_file} output_text)
  message(FATAL_ERROR "${problems}--- standard output:\n${output_text}--- standard error:\n${error_text}")
endif()

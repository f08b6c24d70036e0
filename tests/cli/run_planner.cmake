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
#   OLD_CSV          optional text put into OUTPUT_CSV before the run; with
#                    KEEP_CSV ON it must still be there, unchanged, afterwards
#   DOCUMENT         optional file copied to DOCUMENT_NAME in the binary
#                    folder, for which @DOCUMENT@ stands; the copy must be
#                    unchanged afterwards
#   STDOUT_TO        optional path standard output goes to instead of a file
#                    of this run (/dev/full, for one)
# No temporary file of an atomic write may be left beside OUTPUT_CSV.
# Output goes through files: a pipe would stay open behind Wine's helpers.
set(stdout_file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.out)
set(stderr_file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.err)
set(csv_file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.csv)
file(REMOVE ${stdout_file} ${stderr_file} ${csv_file})
file(GLOB leftovers ${csv_file}.*.tmp)
if(leftovers)
  file(REMOVE ${leftovers})
endif()
if(DEFINED OLD_CSV)
  file(WRITE ${csv_file} "${OLD_CSV}")
endif()
if(DOCUMENT)
  set(document_copy ${CMAKE_CURRENT_BINARY_DIR}/${DOCUMENT_NAME})
  file(REMOVE ${document_copy})
  file(COPY_FILE ${DOCUMENT} ${document_copy})
endif()

string(REPLACE "@CSV@" "${csv_file}" arguments "${ARGS}")
string(REPLACE "@DOCUMENT@" "${document_copy}" arguments "${arguments}")
string(REPLACE "|" ";" arguments "${arguments}")
if(INPUT)
  set(input_option INPUT_FILE ${INPUT})
else()
  set(input_option INPUT_FILE ${CMAKE_CURRENT_LIST_FILE})
endif()
if(STDOUT_TO)
  set(output_target ${STDOUT_TO})
else()
  set(output_target ${stdout_file})
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments}
  ${input_option}
  OUTPUT_FILE ${output_target} ERROR_FILE ${stderr_file}
  RESULT_VARIABLE status TIMEOUT 50)
if(NOT EXISTS ${stdout_file})
  file(WRITE ${stdout_file} "")
endif()

set(problems "")
# Adds `what` to the problems unless the file at `path` has exactly the bytes of `wanted`.
function(expect_same_bytes path wanted what)
  file(SHA256 ${path} actual)
  file(SHA256 ${wanted} expected)
  if(NOT actual STREQUAL expected)
    set(problems "${problems}${what}\n" PARENT_SCOPE)
  endif()
endfunction()
if(NOT status STREQUAL "${STATUS}")
  string(APPEND problems "exit status ${status}, expected ${STATUS}\n")
endif()
if(EXPECTED_STDOUT)
  expect_same_bytes(${stdout_file} ${EXPECTED_STDOUT} "standard output differs from ${EXPECTED_STDOUT}")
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
    expect_same_bytes(${csv_file} ${EXPECTED_CSV} "the CSV file differs from ${EXPECTED_CSV}")
  endif()
endif()
if(KEEP_CSV)
  if(NOT EXISTS ${csv_file})
    string(APPEND problems "the older CSV file is gone\n")
  else()
    file(READ ${csv_file} csv_text)
    if(NOT csv_text STREQUAL "${OLD_CSV}")
      string(APPEND problems "the older CSV file was changed\n")
    endif()
  endif()
endif()
file(GLOB leftovers ${csv_file}.*.tmp)
if(leftovers)
  string(APPEND problems "temporary files were left: ${leftovers}\n")
endif()
if(DOCUMENT)
  expect_same_bytes(${document_copy} ${DOCUMENT} "the document ${document_copy} was changed")
endif()

if(problems)
  file(READ ${stdout_file} output_text)
  message(FATAL_ERROR "${problems}--- standard output:\n${output_text}--- standard error:\n${error_text}")
endif()

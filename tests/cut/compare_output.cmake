# Runs PROGRAM (through EMULATOR when cross compiling) with INPUT as argument
# and compares its standard output byte for byte with the file EXPECTED.
# The output goes through a file: a pipe would stay open behind Wine's helpers.
set(output ${CMAKE_CURRENT_BINARY_DIR}/compare_output.out)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${INPUT}
  OUTPUT_FILE ${output} RESULT_VARIABLE status TIMEOUT 50)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${status}")
endif()
file(SHA256 ${output} actual)
file(SHA256 ${EXPECTED} wanted)
if(NOT actual STREQUAL wanted)
  file(READ ${output} text)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${text}")
endif()

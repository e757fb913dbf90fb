# Runs the built program (under EMULATOR, if given) on SCENARIO.input and compares all it
# writes, byte for byte, with SCENARIO.expected, whose line ends come out as CR LF on
# Windows. A run that reaches the closing prompt ends with status 0; one whose input
# ends first, with 1. Both texts go through files: file(READ) would drop the CRs.
file(READ ${SCENARIO}.expected expected)
string(REPLACE "\n" "\r\n" expected_crlf "${expected}")
file(WRITE ${OUTPUT}.expected "${expected_crlf}")
execute_process(
  COMMAND ${EMULATOR} ${PROGRAM}
  INPUT_FILE ${SCENARIO}.input
  OUTPUT_FILE ${OUTPUT}
  RESULT_VARIABLE status
  TIMEOUT 120)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}.expected ${OUTPUT} RESULT_VARIABLE differ)
if(differ)
  file(READ ${OUTPUT} output)
  message(FATAL_ERROR "The output differs from ${SCENARIO}.expected (with CR LF line ends).\n"
                      "Expected:\n${expected}\nCame (in ${OUTPUT}):\n${output}")
endif()
if(expected MATCHES "program\\. $")
  set(expected_status 0)
else()
  set(expected_status 1)
endif()
if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "Expected exit status ${expected_status}, came ${status}")
endif()

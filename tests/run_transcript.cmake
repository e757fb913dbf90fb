# Runs the built program (under EMULATOR, if given) on SCENARIO.input, with the options in
# SCENARIO.options, and compares all it writes, byte for byte, with
# SCENARIO.expected, whose line ends come out as CR LF on Windows, and its exit status with
# SCENARIO.status. Both texts go through files: file(READ) would drop the CRs.
foreach(kind IN ITEMS input expected status options)
  if(NOT EXISTS ${SCENARIO}.${kind})
    message(FATAL_ERROR "The golden transcript lacks its file ${SCENARIO}.${kind}")
  endif()
endforeach()
file(READ ${SCENARIO}.expected expected)
file(STRINGS ${SCENARIO}.status expected_status)
file(READ ${SCENARIO}.options options)
separate_arguments(options UNIX_COMMAND "${options}")
string(REPLACE "\n" "\r\n" expected_crlf "${expected}")
file(WRITE ${OUTPUT}.expected "${expected_crlf}")
execute_process(
  COMMAND ${EMULATOR} ${PROGRAM} ${options}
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
if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "Expected exit status ${expected_status}, came ${status}")
endif()

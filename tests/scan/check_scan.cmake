# cmake -DEMULATOR=<wine> -DPROGRAM=<vostrel-scan.exe> -DARGUMENTS=<a|b> -DSTATUS=<n>
#       [-DEXPECTED=<file>] -P check_scan.cmake
# Runs the Windows build's vostrel-scan under wine and fails unless it ends
# with the exit status STATUS and, when EXPECTED names a file, prints exactly
# what the file holds (the console's CR LF line ends read as LF).
string(REPLACE "|" ";" ARGUMENTS "${ARGUMENTS}")
execute_process(COMMAND "${EMULATOR}" "${PROGRAM}" ${ARGUMENTS}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${errors}")
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "vostrel-scan ${ARGUMENTS} ended with ${status}, not ${STATUS}")
endif()
if(DEFINED EXPECTED)
  string(REPLACE "\r\n" "\n" output "${output}")
  file(READ "${EXPECTED}" expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "vostrel-scan ${ARGUMENTS} printed\n${output}\ninstead of\n${expected}")
  endif()
endif()

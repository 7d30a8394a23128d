# Makes the help file the control reads: the UTF-8 source with CR LF line ends, converted
# to code page 932. Run as: cmake -DSOURCE=<utf-8 text> -DOUTPUT=<file> -P help_file.cmake
file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
set(crlf "${OUTPUT}.utf8-crlf")
file(WRITE "${crlf}" "${text}")
find_program(ICONV iconv REQUIRED)
execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${crlf}"
                OUTPUT_FILE "${OUTPUT}.tmp" RESULT_VARIABLE result)
file(REMOVE "${crlf}")
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "iconv could not convert ${SOURCE} to code page 932")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

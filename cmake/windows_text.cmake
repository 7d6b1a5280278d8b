# Writes a text for the Windows package: INPUT with its line ends made CR LF, and @KAT_VERSION@
# replaced by VERSION, into OUTPUT. With GROFF set, INPUT is a manual page, rendered to plain
# UTF-8 text first.
#
#   cmake -DINPUT=... -DOUTPUT=... -DVERSION=... [-DGROFF=/usr/bin/groff] -P windows_text.cmake
if(GROFF)
  # -k: the page's UTF-8 through preconv; -P-cbou: plain characters, no overstriking.
  execute_process(COMMAND ${GROFF} -k -man -Tutf8 -P-cbou ${INPUT}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "groff could not render ${INPUT}")
  endif()
else()
  file(READ ${INPUT} text)
endif()
string(REPLACE "@KAT_VERSION@" "${VERSION}" text "${text}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")

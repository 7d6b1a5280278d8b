# The README of the Debian package: the user part of README.md, everything before the line that
# opens its part on building and developing, written as is.
#
#   cmake -DINPUT=README.md -DOUTPUT=README -P cmake/user_readme.cmake
set(developer_marker "<!-- Building and developing -->")

file(READ ${INPUT} readme)
# The marker must be a line of its own (the file's first or last line too).
string(FIND "\n${readme}\n" "\n${developer_marker}\n" marker_at)
if(marker_at EQUAL -1)
  message(FATAL_ERROR "${INPUT} has no line '${developer_marker}' ending its user part")
endif()
string(SUBSTRING "${readme}" 0 ${marker_at} user_part)
file(WRITE ${OUTPUT} "${user_part}")

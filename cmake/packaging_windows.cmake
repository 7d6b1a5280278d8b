# The Windows package, a ZIP archive (kat-X.Y.Z-win64.zip or -win32.zip) that CPack makes of what
# `cmake --install` puts into one folder: kat.exe, the licence, the user guide in English and in
# Polish, and both manual pages as text. Every text has CR LF line ends.
find_program(GROFF groff REQUIRED)

set(windows_docs ${CMAKE_CURRENT_BINARY_DIR}/windows-docs)
set(KAT_WINDOWS_TEXTS)
# kat_windows_text(source name [GROFF]): the source as the package's text file `name`.
function(kat_windows_text source name)
  set(render)
  if(ARGN STREQUAL "GROFF")
    set(render -DGROFF=${GROFF})
  endif()
  add_custom_command(
    OUTPUT ${windows_docs}/${name}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${windows_docs}/${name}
            -DVERSION=${PROJECT_VERSION} ${render} -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    VERBATIM)
  list(APPEND KAT_WINDOWS_TEXTS ${windows_docs}/${name})
  set(KAT_WINDOWS_TEXTS ${KAT_WINDOWS_TEXTS} PARENT_SCOPE)
endfunction()

kat_windows_text(${PROJECT_SOURCE_DIR}/doc/windows/README.txt README.txt)
kat_windows_text(${PROJECT_SOURCE_DIR}/doc/windows/CZYTAJ.txt CZYTAJ.txt)
kat_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
kat_windows_text(${PROJECT_SOURCE_DIR}/man/kat.1 kat.1.txt GROFF)
kat_windows_text(${PROJECT_SOURCE_DIR}/man/pl/kat.1 kat.pl.1.txt GROFF)
add_custom_target(kat_windows_docs ALL DEPENDS ${KAT_WINDOWS_TEXTS})

install(TARGETS kat RUNTIME DESTINATION .)
install(FILES ${KAT_WINDOWS_TEXTS} DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(windows_name win64)
else()
  set(windows_name win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kat-${PROJECT_VERSION}-${windows_name})
# The files lie in a folder kat-X.Y.Z-win64/ inside the archive.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

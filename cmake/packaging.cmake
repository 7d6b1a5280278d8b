# What `cmake --install` puts where, and the Debian package that CPack makes of it; for Windows
# the ZIP package of cmake/packaging_windows.cmake instead.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_windows.cmake)
  return()
endif()
include(GNUInstallDirs)

install(TARGETS kat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped program (`cmake --install --strip`, and the package) also loses its .comment section:
# the compilers' version notes, from the program's objects and from the C library's linked in.
set(installed_program
    "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:kat>")
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"${installed_program}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# The package is native (version 1.0.0, no Debian revision): the project packages itself.
# Manual pages, the README and the changelog are installed compressed with `gzip -9n` (no name,
# no time stamp), so the same bytes come out of every build; install and package use the same files.
set(KAT_COMPRESSED_DOCS)
function(kat_compress source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND KAT_COMPRESSED_DOCS ${output})
  set(KAT_COMPRESSED_DOCS ${KAT_COMPRESSED_DOCS} PARENT_SCOPE)
endfunction()

set(docs_dir ${CMAKE_CURRENT_BINARY_DIR}/docs)
file(MAKE_DIRECTORY ${docs_dir}/man1 ${docs_dir}/pl/man1)
# The users' README: the part of README.md before its part on building and developing.
add_custom_command(
  OUTPUT ${docs_dir}/README
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/README.md -DOUTPUT=${docs_dir}/README
          -P ${PROJECT_SOURCE_DIR}/cmake/user_readme.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/user_readme.cmake
  VERBATIM)
kat_compress(${docs_dir}/README ${docs_dir}/README.gz)
kat_compress(${PROJECT_SOURCE_DIR}/man/kat.1 ${docs_dir}/man1/kat.1.gz)
kat_compress(${PROJECT_SOURCE_DIR}/man/pl/kat.1 ${docs_dir}/pl/man1/kat.1.gz)
kat_compress(${PROJECT_SOURCE_DIR}/debian/changelog ${docs_dir}/changelog.gz)
add_custom_target(kat_docs ALL DEPENDS ${KAT_COMPRESSED_DOCS})

install(FILES ${docs_dir}/man1/kat.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs_dir}/pl/man1/kat.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1)
install(FILES ${docs_dir}/README.gz debian/copyright ${docs_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The lintian overrides, each with its reason (see the file). Lintian reads them from the package's
# /usr/share/lintian/overrides only, so they are installed with the prefix /usr alone.
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr/?$\")
    file(INSTALL \"${PROJECT_SOURCE_DIR}/debian/lintian-overrides\" TYPE FILE RENAME kat
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides\")
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "kat developers <kat@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The extended description, one paragraph; CPack puts the one space of a continuation line before
# each line (a line that starts with a space of its own would be shown verbatim, unwrapped).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "kat converts a plane angle between radians (rad), grads (g) and degrees (st).
It asks its questions in Polish, one after another, and makes one conversion
per run; scripts name the conversion in the arguments (kat rad 1.5 st) or
convert every line of a file or pipe (kat rad st < angles.txt). An angle in
degrees is entered as degrees, minutes and seconds and shown as whole
degrees, whole minutes and rounded seconds. All arithmetic is done in the
80-bit extended format.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The package's files are installed with the prefix /usr under a staging DESTDIR, so that the
# installation sees the prefix /usr (the lintian override above).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# The dates inside the package come from the sources (cmake/package_date.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_date.cmake)
include(CPack)

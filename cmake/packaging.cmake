# What `cmake --install` puts where, and the Debian package that CPack makes of it; for Windows
# the ZIP package of cmake/packaging_windows.cmake instead.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_windows.cmake)
  return()
endif()
include(GNUInstallDirs)

install(TARGETS kat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The package is native (version 1.0.0, no Debian revision): the project packages itself.
# Manual pages and the changelog are installed compressed with `gzip -9n` (no name, no time
# stamp), so the same bytes come out of every build; install and package use the same files.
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
kat_compress(${PROJECT_SOURCE_DIR}/man/kat.1 ${docs_dir}/man1/kat.1.gz)
kat_compress(${PROJECT_SOURCE_DIR}/man/pl/kat.1 ${docs_dir}/pl/man1/kat.1.gz)
kat_compress(${PROJECT_SOURCE_DIR}/debian/changelog ${docs_dir}/changelog.gz)
add_custom_target(kat_docs ALL DEPENDS ${KAT_COMPRESSED_DOCS})

install(FILES ${docs_dir}/man1/kat.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs_dir}/pl/man1/kat.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man1)
install(FILES README.md debian/copyright ${docs_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The one tag a static program draws, overridden with its reason (see the file).
install(FILES debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME kat)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "kat developers <kat@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "kat converts a plane angle between radians (rad), grads (g) and degrees (st).
 It asks its questions in Polish, one after another, and makes one conversion
 per run. An angle in degrees is entered as degrees, minutes and seconds and
 shown as whole degrees, whole minutes and rounded seconds. All arithmetic is
 done in the 80-bit extended format, and scripts can pipe the answers in.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# Packs the page's files into its ZIP with the one date of the sources (SOURCE_DATE_EPOCH, as
# cmake/package_date.cmake sets it), so that two builds of the same sources give the same bytes.
#
#   cmake -DZIP=kat-VERSION-web.zip -DFILES="index.html ..." -P page_zip.cmake
#
# run in the page's folder.

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/package_date.cmake)
separate_arguments(file_names UNIX_COMMAND "${FILES}")
execute_process(
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/page_zip.py ${ZIP} ${file_names}
  COMMAND_ERROR_IS_FATAL ANY)

# Included by cpack before it makes the Debian package (CPACK_PROJECT_CONFIG_FILE): fixes the one
# date that the package carries, in the ar members, the tar members and the files' times, through
# SOURCE_DATE_EPOCH, so that two builds of the same sources give the same bytes whatever the day.
# A date already given in the environment is kept.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()

get_filename_component(kat_source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

# In a git checkout: the date of the last commit, the same in every clone of it.
set(kat_date "")
if(EXISTS ${kat_source_dir}/.git)
  execute_process(
    COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY ${kat_source_dir}
    OUTPUT_VARIABLE kat_date
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
endif()

# Outside a checkout (sources unpacked from an archive, or no git at hand): the date of the newest
# entry of debian/changelog, the date that Debian's own tools take; it changes with each release.
if(NOT kat_date MATCHES "^[0-9]+$")
  file(STRINGS ${kat_source_dir}/debian/changelog kat_trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" kat_changelog_date "${kat_trailer}")
  execute_process(
    COMMAND date -u -d "${kat_changelog_date}" +%s
    OUTPUT_VARIABLE kat_date
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endif()

set(ENV{SOURCE_DATE_EPOCH} ${kat_date})

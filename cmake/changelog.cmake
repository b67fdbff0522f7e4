# The releases, as the package's changelog (debian/changelog) writes them down.
#   pcquiz_read_changelog(CHANGELOG VERSION)
# The newest entry must be for VERSION (the project's), so that the programs' --version, the
# package and the changelog all say the same; an entry's first line or trailer line that
# cannot be read ends the configure step. Sets, from the entries:
#   PCQUIZ_RELEASE_DATE       the newest entry's day (YYYY-MM-DD), for the manual pages
#   PCQUIZ_METAINFO_RELEASES  a <release version=... date=.../> line for each entry, newest
#                             first, for the AppStream metainfo
# An entry's day is the one its trailer line gives, in the time zone written there.
# As a script it prints both, a line each after the date (tests/layout/changelog_test.cmake):
#   cmake -DCHANGELOG=FILE -DVERSION=VERSION -P cmake/changelog.cmake

function(pcquiz_read_changelog changelog version)
  file(STRINGS "${changelog}" entry_lines REGEX "^[a-z0-9]|^ -- ")

  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(versions)
  set(dates)
  foreach(line IN LISTS entry_lines)
    if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\) ")
      list(APPEND versions "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      set(day "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_3}")
      list(FIND months "${CMAKE_MATCH_2}" month)
      if(month LESS 0)
        message(FATAL_ERROR "debian/changelog: no such month in \"${line}\"")
      endif()
      math(EXPR month "${month} + 1")
      if(month LESS 10)
        set(month "0${month}")
      endif()
      string(LENGTH "${day}" day_digits)
      if(day_digits EQUAL 1)
        set(day "0${day}")
      endif()
      list(APPEND dates "${year}-${month}-${day}")
    else()
      message(FATAL_ERROR "debian/changelog: cannot read \"${line}\"")
    endif()
  endforeach()

  list(LENGTH versions entry_count)
  list(LENGTH dates date_count)
  if(entry_count EQUAL 0 OR NOT entry_count EQUAL date_count)
    message(FATAL_ERROR "debian/changelog: ${entry_count} entries but ${date_count} trailer lines")
  endif()
  list(GET versions 0 newest)
  if(NOT newest STREQUAL version)
    message(FATAL_ERROR "debian/changelog: the newest entry is for version ${newest}, not ${version}")
  endif()
  list(GET dates 0 newest_date)

  set(release_lines)
  math(EXPR last "${entry_count} - 1")
  foreach(i RANGE ${last})
    list(GET versions ${i} version)
    list(GET dates ${i} date)
    list(APPEND release_lines "    <release version=\"${version}\" date=\"${date}\"/>")
  endforeach()
  list(JOIN release_lines "\n" PCQUIZ_METAINFO_RELEASES)
  set(PCQUIZ_RELEASE_DATE "${newest_date}" PARENT_SCOPE)
  set(PCQUIZ_METAINFO_RELEASES "${PCQUIZ_METAINFO_RELEASES}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  pcquiz_read_changelog("${CHANGELOG}" "${VERSION}")
  message("${PCQUIZ_RELEASE_DATE}\n${PCQUIZ_METAINFO_RELEASES}")
endif()

# cmake/changelog.cmake on changelogs of its own: the releases and the release day read from
# each entry (newest first, the day as the trailer writes it, in its own time zone), and the
# changelogs it refuses, each with its reason.
#   cmake -DSOURCE_DIR=DIR -DWORK=DIR -P changelog_test.cmake

set(header_new "pcquiz (1.1.0) unstable; urgency=medium\n\n  * A change.\n\n")
set(header_old "pcquiz (1.0.0) unstable; urgency=medium\n\n  * First release.\n\n")
# Late on 6 March at UTC-10 is 7 March in UTC: the day is the one written.
set(trailer_new " -- Plumwick and Snarlgate developers <pcquiz@example.org>  Sat, 6 Mar 2027 23:30:00 -1000\n\n")
set(trailer_old " -- Plumwick and Snarlgate developers <pcquiz@example.org>  Thu, 31 Dec 2026 09:00:00 +0000\n")

set(failures 0)
# One case: its name, the changelog, the version asked for, and what must be printed (a
# regular expression; "ERROR:" and the reason for a refusal).
function(check name text version expected)
  file(WRITE "${WORK}/changelog" "${text}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DCHANGELOG=${WORK}/changelog -DVERSION=${version}
            -P "${SOURCE_DIR}/cmake/changelog.cmake"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  if(result EQUAL 0)
    set(got "${err}")
  else()
    string(REGEX REPLACE "[ \n]+" " " got "ERROR: ${err}")
  endif()
  if(NOT got MATCHES "${expected}" OR (result EQUAL 0 AND expected MATCHES "^ERROR"))
    message("FAIL: ${name}: got\n${got}\nexpected (a regular expression)\n${expected}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

check("two entries" "${header_new}${trailer_new}${header_old}${trailer_old}" 1.1.0
  "^2027-03-06\n    <release version=\"1\\.1\\.0\" date=\"2027-03-06\"/>\n    <release version=\"1\\.0\\.0\" date=\"2026-12-31\"/>\n$")
check("newest entry not the version" "${header_new}${trailer_new}${header_old}${trailer_old}" 1.0.0
  "ERROR: .*the newest entry is for version 1\\.1\\.0, not 1\\.0\\.0")
check("no such month" "${header_old} -- A <a@example.org>  Thu, 31 Dez 2026 09:00:00 +0000\n" 1.0.0
  "ERROR: .*no such month")
check("an entry without its trailer" "${header_new}${header_old}${trailer_old}" 1.1.0
  "ERROR: .*2 entries but 1 trailer lines")
check("an unreadable first line" "pcquiz 1.0.0 unstable\n${trailer_old}" 1.0.0
  "ERROR: .*cannot read \"pcquiz 1\\.0\\.0 unstable\"")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()

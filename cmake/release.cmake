# SPDX-License-Identifier: MIT
# The release date of the project version, read from CHANGELOG.md, whose
# heading for each version is "## VERSION - YYYY-MM-DD" (no brackets: the
# project has no public repository whose comparisons they could link to). It
# dates the manual page and the Debian changelog, and every release artefact
# when SOURCE_DATE_EPOCH is unset, so that equal sources give equal packages
# whenever they are built. Sets BRIMWHISTLE_RELEASE_DATE (YYYY-MM-DD),
# BRIMWHISTLE_RELEASE_DATE_RFC2822 (as in a Debian changelog trailer) and
# BRIMWHISTLE_SOURCE_DATE_EPOCH (its midnight UTC, in seconds).
# Changing CHANGELOG.md configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_heading
  REGEX "^## ${version_pattern} - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT release_heading MATCHES "([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "CHANGELOG.md has no heading \"## ${PROJECT_VERSION} - YYYY-MM-DD\" "
    "for the project version")
endif()
set(BRIMWHISTLE_RELEASE_DATE "${CMAKE_MATCH_1}-${CMAKE_MATCH_2}-${CMAKE_MATCH_3}")

# Sets `out` to the seconds from 1970-01-01 UTC to midnight UTC of the date
# `iso` (YYYY-MM-DD), counted from the days of the proleptic Gregorian date
# (Howard Hinnant's days_from_civil); a date that does not exist fails.
function(brimwhistle_date_epoch out iso)
  if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "not a YYYY-MM-DD date: ${iso}")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR shifted_month "${month} + 9")
  else()
    math(EXPR shifted_month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
    "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR epoch "(${era} * 146097 + ${day_of_era} - 719468) * 86400")
  set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP check "%Y-%m-%d" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
  if(NOT check STREQUAL iso)
    message(FATAL_ERROR "${iso} is not a valid date")
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()

# Sets `out` to the date `iso` (YYYY-MM-DD) as a Debian changelog writes it,
# "Wed, 16 Dec 2026 00:00:00 +0000", formatted by string(TIMESTAMP), which
# reads the time from SOURCE_DATE_EPOCH when set.
function(brimwhistle_rfc2822_date out iso)
  brimwhistle_date_epoch(epoch ${iso})
  set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP formatted "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
  set(${out} "${formatted}" PARENT_SCOPE)
endfunction()

brimwhistle_rfc2822_date(BRIMWHISTLE_RELEASE_DATE_RFC2822 ${BRIMWHISTLE_RELEASE_DATE})

# The time of every release artefact when SOURCE_DATE_EPOCH is not set where
# it is made: midnight UTC of the release date (docs/packaging.md says why
# this and not the time of the last commit). Each step that stamps a time
# (tarballs.cmake, the packages' cpack, the bills of materials) sets
# SOURCE_DATE_EPOCH to it when the environment has none, so every tool that
# follows the variable reads the same time.
brimwhistle_date_epoch(BRIMWHISTLE_SOURCE_DATE_EPOCH ${BRIMWHISTLE_RELEASE_DATE})

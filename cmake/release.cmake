# SPDX-License-Identifier: MIT
# The release date of the project version, read from CHANGELOG.md, whose
# heading for each version is "## [VERSION] - YYYY-MM-DD". It dates the manual
# page and the Debian changelog, so that equal sources give equal packages
# whenever they are built. Sets BRIMWHISTLE_RELEASE_DATE (YYYY-MM-DD) and
# BRIMWHISTLE_RELEASE_DATE_RFC2822 (as in a Debian changelog trailer).
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_heading
  REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT release_heading MATCHES "([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "CHANGELOG.md has no heading \"## [${PROJECT_VERSION}] - YYYY-MM-DD\" "
    "for the project version")
endif()
set(BRIMWHISTLE_RELEASE_DATE "${CMAKE_MATCH_1}-${CMAKE_MATCH_2}-${CMAKE_MATCH_3}")

# Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's
# days_from_civil), then the date formatted by string(TIMESTAMP), which reads
# the time from SOURCE_DATE_EPOCH when that is set.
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
math(EXPR release_epoch "(${era} * 146097 + ${day_of_era} - 719468) * 86400")
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${release_epoch})
string(TIMESTAMP BRIMWHISTLE_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP check_date "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
if(NOT check_date STREQUAL BRIMWHISTLE_RELEASE_DATE)
  message(FATAL_ERROR "CHANGELOG.md: ${BRIMWHISTLE_RELEASE_DATE} is not a valid date")
endif()

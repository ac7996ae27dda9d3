# SPDX-License-Identifier: MIT
# brimwhistle_debian_changelog(CHANGELOG_MD OUTPUT) writes the Debian changelog
# of the native package: one entry for each released version of CHANGELOG.md
# ("## VERSION - YYYY-MM-DD"), newest first as there, whose items ("- ...",
# continued on indented lines) become the entry's items; the "### Added"
# kind of headings, the Unreleased section and link lines are left out. Each
# entry is signed by BRIMWHISTLE_PACKAGE_MAINTAINER on the version's date.
# OUTPUT is written only when its text changes (brimwhistle_write_if_changed,
# package.cmake).
function(brimwhistle_debian_changelog changelog_md output)
  file(READ ${changelog_md} markdown)
  # Semicolons would split the list of lines; they travel as a placeholder.
  string(REPLACE ";" "<semicolon>" markdown "${markdown}")
  string(REPLACE "\n" ";" lines "${markdown}")
  set(debian "")
  set(in_release FALSE)
  set(trailer "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^## ")
      string(APPEND debian "${trailer}")
      set(trailer "")
      set(in_release FALSE)
      if(line MATCHES "^## ([^ ]+) - ([0-9-]+)$")
        set(in_release TRUE)
        brimwhistle_rfc2822_date(date ${CMAKE_MATCH_2})
        if(NOT debian STREQUAL "")
          string(APPEND debian "\n")
        endif()
        string(APPEND debian "${PROJECT_NAME} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
        set(trailer "\n -- ${BRIMWHISTLE_PACKAGE_MAINTAINER}  ${date}\n")
      endif()
    elseif(in_release AND line MATCHES "^(- |  +)(.*)$")
      if(CMAKE_MATCH_1 STREQUAL "- ")
        set(entry "  * ${CMAKE_MATCH_2}")
      else()
        set(entry "    ${CMAKE_MATCH_2}")
      endif()
      # lintian refuses a line over 80 columns; counted in bytes, which a
      # character never undercounts. Failing here names the line to wrap,
      # where lintian would name only the packed changelog's.
      string(REPLACE "<semicolon>" ";" shown "${entry}")
      string(LENGTH "${shown}" columns)
      if(columns GREATER 80)
        message(FATAL_ERROR "${changelog_md}:${number}: this line is ${columns} columns in the "
          "Debian changelog, which allows 80: wrap the entry's lines at 78 columns")
      endif()
      string(APPEND debian "${entry}\n")
    endif()
  endforeach()
  string(APPEND debian "${trailer}")
  if(debian STREQUAL "")
    message(FATAL_ERROR "${changelog_md} has no released version")
  endif()
  string(REPLACE "<semicolon>" ";" debian "${debian}")
  brimwhistle_write_if_changed(${output} "${debian}")
endfunction()

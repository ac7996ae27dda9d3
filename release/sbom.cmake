# SPDX-License-Identifier: MIT
# Writes the bill of materials of an installed program (cmake -P): a
# CycloneDX 1.6 JSON document naming the program with the SHA-256 of the very
# file installed, and each library its link used, as linked_notices.cmake
# listed them from the linker's map: name, exact Debian version, package URL
# (pkg:deb/debian/PACKAGE@VERSION?arch=ARCH), licence as an SPDX expression and
# the files linked; the program depends on each. The binary tarballs
# (tarballs.cmake), the Debian package and the RPM (install.cmake) all get
# theirs from here.
#
#   cmake -DLINKED=FILE -DPROGRAM_FILE=FILE -DNAME=NAME -DVERSION=VERSION
#         -DSOURCE_DATE_EPOCH=SECONDS -DOUTPUT=FILE -P sbom.cmake
#
# Equal inputs give equal bytes: the time is SOURCE_DATE_EPOCH's (the
# environment's when set, else the one given), and the serial number is a
# name-based UUID of the rest of the document.
cmake_minimum_required(VERSION 3.25)
foreach(var LINKED PROGRAM_FILE NAME VERSION SOURCE_DATE_EPOCH OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "sbom.cmake needs -D${var}=")
  endif()
endforeach()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
endif()

# `value` as a JSON string: quoted, with backslashes, quotes, line breaks and
# tabs escaped (what dpkg's names and versions and file names may hold).
function(json_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

file(SHA256 ${PROGRAM_FILE} program_sha256)
string(TIMESTAMP timestamp "%Y-%m-%dT%H:%M:%SZ" UTC)
json_string(name_json "${NAME}")
json_string(version_json "${VERSION}")

file(STRINGS ${LINKED} rows)
set(components "")
set(refs "")
set(leaf_dependencies "")
foreach(row IN LISTS rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(LENGTH fields count)
  if(NOT count EQUAL 7)
    message(FATAL_ERROR "${LINKED}: not a line of linked_notices.cmake: ${row}")
  endif()
  list(GET fields 0 library)
  list(GET fields 1 package)
  list(GET fields 2 architecture)
  list(GET fields 3 package_version)
  list(GET fields 4 licence)
  list(GET fields 5 linkage)
  list(GET fields 6 files)
  # A Debian version's characters (alphanumerics and . + ~ : -) stand in a
  # package URL as they are.
  set(purl "pkg:deb/debian/${package}@${package_version}?arch=${architecture}")
  if(linkage STREQUAL "shared")
    set(description "${files}: a shared library the program loads at run time")
  else()
    set(description "${files}: linked into the program")
  endif()
  foreach(var purl library package_version licence description)
    json_string(${var}_json "${${var}}")
  endforeach()
  if(components)
    string(APPEND components ",\n")
    string(APPEND refs ", ")
  endif()
  string(APPEND components "    {
      \"type\": \"library\",
      \"bom-ref\": ${purl_json},
      \"name\": ${library_json},
      \"version\": ${package_version_json},
      \"description\": ${description_json},
      \"licenses\": [{\"expression\": ${licence_json}}],
      \"purl\": ${purl_json}
    }")
  string(APPEND refs "${purl_json}")
  string(APPEND leaf_dependencies ",
    {\"ref\": ${purl_json}, \"dependsOn\": []}")
endforeach()

set(serial_placeholder "@SERIAL@")
set(document "{
  \"$schema\": \"http://cyclonedx.org/schema/bom-1.6.schema.json\",
  \"bomFormat\": \"CycloneDX\",
  \"specVersion\": \"1.6\",
  \"serialNumber\": \"${serial_placeholder}\",
  \"version\": 1,
  \"metadata\": {
    \"timestamp\": \"${timestamp}\",
    \"component\": {
      \"type\": \"application\",
      \"bom-ref\": ${name_json},
      \"name\": ${name_json},
      \"version\": ${version_json},
      \"hashes\": [{\"alg\": \"SHA-256\", \"content\": \"${program_sha256}\"}],
      \"licenses\": [{\"expression\": \"MIT\"}]
    }
  },
  \"components\": [
${components}
  ],
  \"dependencies\": [
    {\"ref\": ${name_json}, \"dependsOn\": [${refs}]}${leaf_dependencies}
  ]
}
")
# A version 5 UUID (SHA-1, name-based) of the document without it, in the
# URL namespace: the same document always gets the same serial number.
string(UUID serial NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${document}" TYPE SHA1)
string(REPLACE "${serial_placeholder}" "urn:uuid:${serial}" document "${document}")
# JSON that CMake's own reader refuses fails here, not in a user's reader
# (that reader forgives a trailing comma: the tests validate strictly).
string(JSON kind ERROR_VARIABLE malformed TYPE "${document}")
if(malformed)
  message(FATAL_ERROR "sbom.cmake made malformed JSON (${malformed}):\n${document}")
endif()
file(WRITE ${OUTPUT} "${document}")
# Readable by all whatever the umask, as every installed file.
file(CHMOD ${OUTPUT} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

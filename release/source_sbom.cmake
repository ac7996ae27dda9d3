# SPDX-License-Identifier: MIT
# Writes the SPDX 2.3 JSON document of the source tarball's files into the
# staged tree, as brimwhistle.spdx.json (included by staged_package.cmake,
# which cpack runs before packing): the package, under MIT as REUSE has every
# file (`reuse lint`), and each file with its SHA-1 and SHA-256, the licence
# its own SPDX line declares, and the package's verification code over them.
# Equal files give equal bytes: the time is SOURCE_DATE_EPOCH's (which
# package_description.cmake sets), the namespace a name-based UUID of the rest.
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
set(name "${CPACK_PACKAGE_NAME}")
set(version "${CPACK_PACKAGE_VERSION}")
set(output "${staged}/${name}.spdx.json")
file(REMOVE "${output}")
file(GLOB_RECURSE paths RELATIVE "${staged}" "${staged}/*")
list(SORT paths)

# The tag of a file's licence line (named here without its colon, so that
# REUSE does not read this file's own pattern as a licence).
set(spdx_tag "SPDX-License-Identifier")
set(files "")
set(contains "")
set(sha1s "")
set(index 0)
foreach(path IN LISTS paths)
  math(EXPR index "${index} + 1")
  file(SHA1 "${staged}/${path}" sha1)
  file(SHA256 "${staged}/${path}" sha256)
  list(APPEND sha1s ${sha1})
  file(STRINGS "${staged}/${path}" declared LIMIT_COUNT 1 LIMIT_INPUT 4096
    REGEX "${spdx_tag}: [A-Za-z0-9.+ -]+")
  if(declared MATCHES "${spdx_tag}: ([A-Za-z0-9.+ -]*[A-Za-z0-9.+])")
    set(in_file "\"${CMAKE_MATCH_1}\"")
  else()
    set(in_file "\"NOASSERTION\"")
  endif()
  # Paths in the tree are plain: letters, digits and . _ - / only.
  if(NOT path MATCHES "^[A-Za-z0-9._/-]+$")
    message(FATAL_ERROR "the source tarball holds ${path}, a name the SPDX document "
      "would have to escape: rename it")
  endif()
  if(files)
    string(APPEND files ",\n")
    string(APPEND contains ",\n")
  endif()
  string(APPEND files "    {
      \"fileName\": \"./${path}\",
      \"SPDXID\": \"SPDXRef-File-${index}\",
      \"checksums\": [
        {\"algorithm\": \"SHA1\", \"checksumValue\": \"${sha1}\"},
        {\"algorithm\": \"SHA256\", \"checksumValue\": \"${sha256}\"}
      ],
      \"licenseConcluded\": \"MIT\",
      \"licenseInfoInFiles\": [${in_file}],
      \"copyrightText\": \"NOASSERTION\"
    }")
  string(APPEND contains "    {\"spdxElementId\": \"SPDXRef-Package-${name}\", "
    "\"relationshipType\": \"CONTAINS\", \"relatedSpdxElement\": \"SPDXRef-File-${index}\"}")
endforeach()
# The verification code: the SHA-1 of the files' SHA-1s, sorted and joined.
list(SORT sha1s)
list(JOIN sha1s "" joined)
string(SHA1 verification "${joined}")
file(STRINGS "${staged}/LICENSE" copyright LIMIT_COUNT 1 REGEX "^Copyright ")
string(TIMESTAMP created "%Y-%m-%dT%H:%M:%SZ" UTC)

set(document "{
  \"spdxVersion\": \"SPDX-2.3\",
  \"dataLicense\": \"CC0-1.0\",
  \"SPDXID\": \"SPDXRef-DOCUMENT\",
  \"name\": \"${name}-${version}\",
  \"documentNamespace\": \"@NAMESPACE@\",
  \"creationInfo\": {
    \"created\": \"${created}\",
    \"creators\": [\"Organization: ${CPACK_PACKAGE_VENDOR}\", \"Tool: CMake-${CMAKE_VERSION}\"]
  },
  \"packages\": [
    {
      \"SPDXID\": \"SPDXRef-Package-${name}\",
      \"name\": \"${name}\",
      \"versionInfo\": \"${version}\",
      \"packageFileName\": \"${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz\",
      \"primaryPackagePurpose\": \"SOURCE\",
      \"downloadLocation\": \"NOASSERTION\",
      \"filesAnalyzed\": true,
      \"packageVerificationCode\": {\"packageVerificationCodeValue\": \"${verification}\"},
      \"licenseConcluded\": \"MIT\",
      \"licenseDeclared\": \"MIT\",
      \"licenseInfoFromFiles\": [\"MIT\"],
      \"copyrightText\": \"${copyright}\"
    }
  ],
  \"files\": [
${files}
  ],
  \"relationships\": [
    {\"spdxElementId\": \"SPDXRef-DOCUMENT\", \"relationshipType\": \"DESCRIBES\", \"relatedSpdxElement\": \"SPDXRef-Package-${name}\"},
${contains}
  ]
}
")
string(UUID namespace NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${document}" TYPE SHA1)
string(REPLACE "@NAMESPACE@" "urn:uuid:${namespace}" document "${document}")
string(JSON kind ERROR_VARIABLE malformed TYPE "${document}")
if(malformed)
  message(FATAL_ERROR "source_sbom.cmake made malformed JSON (${malformed})")
endif()
file(WRITE "${output}" "${document}")
file(CHMOD "${output}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

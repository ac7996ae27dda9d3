# SPDX-License-Identifier: MIT
# Debian's build flags with every hardening feature on, as a package build
# with DEB_BUILD_MAINT_OPTIONS=hardening=+all gets them from dpkg-buildflags:
# stack protector, _FORTIFY_SOURCE, format checks, read-only relocations and
# immediate binding (and PIE, which Debian's compilers already default to).
# Added to every target defined after this file is included. A packager whose
# own tooling passes CFLAGS, CXXFLAGS and LDFLAGS leaves this off.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "The package build takes Debian's hardening flags from dpkg-buildflags, "
    "which was not found: install the package dpkg-dev (apt-get install dpkg-dev), or "
    "configure with -DBRIMWHISTLE_DPKG_BUILDFLAGS=OFF and pass your own CXXFLAGS and LDFLAGS.")
endif()
set(saved_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  # Run in the source directory, whose path -ffile-prefix-map then maps to ".".
  execute_process(COMMAND ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(dpkg_${kind} UNIX_COMMAND "${flags}")
endforeach()
set(ENV{DEB_BUILD_MAINT_OPTIONS} "${saved_options}")
# Stack clash protection and control-flow protection, which newer
# dpkg-buildflags (1.22, Debian 13) add for hardening=+all on the
# architectures that have them and hardening-check looks for: added when the
# compiler takes them and dpkg-buildflags did not.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "HAVE${flag}" have_flag)
  check_cxx_compiler_flag(${flag} ${have_flag})
  if(${have_flag} AND NOT flag IN_LIST dpkg_CXXFLAGS)
    list(APPEND dpkg_CXXFLAGS ${flag})
  endif()
endforeach()
# dpkg-buildflags maps the source directory's path out of the debug
# information (-g); the build directory's path goes too, so that two builds in
# different directories link the same build ID. Given last, this map wins
# for the files under the build directory.
list(APPEND dpkg_CXXFLAGS "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
add_compile_options(${dpkg_CPPFLAGS} ${dpkg_CXXFLAGS})
add_link_options(${dpkg_LDFLAGS})
message(STATUS "dpkg-buildflags (hardening=+all): ${dpkg_CPPFLAGS};${dpkg_CXXFLAGS};${dpkg_LDFLAGS}")

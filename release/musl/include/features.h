// SPDX-License-Identifier: MIT
// Compatibility of libstdc++'s headers with musl, for the musl build only (it
// is on the include path of that build alone). Debian's libstdc++ was
// configured for glibc: its bits/os_defines.h tests the glibc version with
// __GLIBC_PREREQ, which musl's <features.h> does not define, so every C++
// header fails to preprocess. musl is no glibc of any version, so the test is
// false, which picks the portable branch each time.
#pragma once

#include_next <features.h>

#ifndef __GLIBC_PREREQ
#define __GLIBC_PREREQ(major, minor) 0
#endif

// SPDX-License-Identifier: MIT
// What a test includes to compare output with the expected facts: the facts
// (expected_facts.h) and the comparator (same_bytes.h).
#pragma once

#include "expected_facts.h"
#include "same_bytes.h"

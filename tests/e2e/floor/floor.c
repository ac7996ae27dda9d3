// SPDX-License-Identifier: MIT
// A C program that does nothing, linked statically against musl: the floor of
// the memory-limit sweep. A limit under which even this cannot start is one
// under which the kernel starts no program, so the sweep skips it.
int main(void) { return 0; }

// SPDX-License-Identifier: MIT
// Makes the static program's relocated read-only data read-only: the part of
// its writable segment that the linker marks PT_GNU_RELRO (the global offset
// table, .init_array and .fini_array, .data.rel.ro) once musl's start-up has
// relocated it. In a dynamic program the loader does this (glibc's and musl's
// alike), and glibc's static start-up does it too; musl 1.2.3's static-pie
// start-up (rcrt1.o) relocates the program but leaves the region writable, so
// without this its full RELRO would be a flag in the header and nothing more.
// It runs as the first entry of .init_array, after the C library is set up
// and before main: one mprotect, no output, nothing the program can observe.
#include <link.h>
#include <sys/auxv.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

// The ELF header, mapped at the start of the program's first segment (GNU ld
// defines the symbol).
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace {

__attribute__((constructor(101))) void protect_relocated_data() {
  const auto header = reinterpret_cast<std::uintptr_t>(&__ehdr_start);
  const auto* segments = reinterpret_cast<const ElfW(Phdr)*>(header + __ehdr_start.e_phoff);
  std::uintptr_t base = header;
  const ElfW(Phdr)* relro = nullptr;
  for (std::size_t i = 0; i < __ehdr_start.e_phnum; ++i) {
    if (segments[i].p_type == PT_LOAD && segments[i].p_offset == 0) {
      base = header - segments[i].p_vaddr;  // where the addresses of the file start
    } else if (segments[i].p_type == PT_GNU_RELRO) {
      relro = &segments[i];
    }
  }
  if (relro == nullptr) {
    return;
  }
  // Whole pages only, as the loaders do: the region's last partial page is
  // shared with data that stays writable.
  const std::uintptr_t page = getauxval(AT_PAGESZ);
  const std::uintptr_t start = (base + relro->p_vaddr) & ~(page - 1);
  const std::uintptr_t end = (base + relro->p_vaddr + relro->p_memsz) & ~(page - 1);
  // A failure means the mapping is not what the linker wrote: stop, as the
  // loaders do, rather than run with the region writable.
  if (start < end && mprotect(reinterpret_cast<void*>(start), end - start, PROT_READ) != 0) {
    std::abort();
  }
}

}  // namespace

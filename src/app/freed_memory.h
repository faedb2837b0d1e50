// How the process's allocator treats freed memory, set once at the start of
// the program (and of the benchmarks that measure what it does).
#pragma once

namespace app {

// A statement allocates its selection vectors and result rows afresh and
// frees them when the result closes. With glibc's defaults, the large
// blocks are mapped and unmapped each time and the freed top of the heap
// goes back to the system, so every statement pays page faults on all of
// its memory again (several times the work itself on a large ledger). The
// process keeps its peak heap instead. Does nothing without glibc.
void keepFreedMemory();

}  // namespace app

// keepFreedMemory: glibc's thresholds for mapping and trimming.
#include "app/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void keepFreedMemory() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

}  // namespace app

#include "platform/base/allocator.h"

#include <malloc.h>

namespace lumora {

// Left to itself, glibc raises the size from which it maps a buffer apart to that of the last such buffer freed. The
// next pictures of that size then come from the heaps of the threads that drew them, and each of those heaps keeps up
// to twice that size when they are freed, which grows with every picture drawn until it is tens of megabytes. A fixed
// size also keeps that margin small.
void mapLargeBuffersApart()
{
#ifdef __GLIBC__
    constexpr int kLargeBufferBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
}

} // namespace lumora

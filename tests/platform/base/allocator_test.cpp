#include "platform/base/allocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>

namespace lumora {

// The second buffer is the one that glibc on its own would take from the heap, and keep when it is freed.
TEST(Allocator, EveryLargeBufferIsMappedApart)
{
#if defined(__has_feature) && __has_feature(address_sanitizer)
    GTEST_SKIP() << "The sanitizers bring an allocator of their own.";
#endif
    mapLargeBuffersApart();
    constexpr size_t size = 12 << 20;
    for (int round = 0; round < 2; ++round) {
        const size_t before = mallinfo2().hblkhd;
        void* buffer = std::malloc(size);
        asm volatile("" : : "g"(buffer) : "memory");
        EXPECT_GE(mallinfo2().hblkhd, before + size) << "round " << round;
        std::free(buffer);
        EXPECT_EQ(mallinfo2().hblkhd, before) << "round " << round;
    }
}

} // namespace lumora

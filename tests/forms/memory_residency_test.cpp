// Which pages are in memory, as the kernel tells it: memory never touched is not, memory written is.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>

#include "memory_residency.h"

namespace {

TEST(MemoryResidency, UntouchedPagesAreNotInMemoryWrittenOnesAre) {
    constexpr std::size_t kSize = 4 * 1024 * 1024;
    void* pages = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    ::madvise(pages, kSize, MADV_NOHUGEPAGE);  // one touch would bring in a whole huge page
    const QByteArrayView bytes(static_cast<const char*>(pages), static_cast<qsizetype>(kSize));
    EXPECT_FALSE(forms::mostlyInMemory(bytes));
    std::memset(pages, 1, kSize / 2);
    EXPECT_FALSE(forms::mostlyInMemory(bytes)) << "half of them";
    std::memset(pages, 1, kSize);
    EXPECT_TRUE(forms::mostlyInMemory(bytes));
    EXPECT_TRUE(forms::mostlyInMemory({})) << "no bytes at all";
    ::munmap(pages, kSize);
}

}  // namespace

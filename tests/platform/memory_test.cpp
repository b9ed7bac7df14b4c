// Reservations for large buffers: room for what is asked, in whole huge pages.
#include "platform/memory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace tintora {
namespace {

// Under the address sanitizer, malloc is the sanitizer's: mallopt has no effect and buffers do
// not get mappings of their own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerAllocator = true;
#else
constexpr bool kSanitizerAllocator = false;
#endif
#else
constexpr bool kSanitizerAllocator = false;
#endif

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPage = 4096;

TEST(MemoryTest, LargeCapacityFillsWholeHugePages) {
    struct Case {
        const char* name;
        size_t count;
        size_t elementSize;
    };
    const Case cases[] = {
        {"just a huge page of bytes", kHugePage, 1},
        {"a huge page and a byte", kHugePage + 1, 1},
        {"a huge page but the overhead", kHugePage - 64, 1},
        {"wide units of a 4 MB text", 4'194'303, 4},
        {"many huge pages of wide units", (size_t{40} << 20) / 4 + 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t capacity = LargeCapacity(c.count, c.elementSize);
        EXPECT_GE(capacity, c.count);
        // What a string of that capacity asks the C library for, with its header, maps to
        // whole huge pages.
        const size_t allocation = (capacity + 1) * c.elementSize + 16;
        EXPECT_EQ((allocation + kPage - 1) / kPage * kPage % kHugePage, 0u);
        // No more than one huge page beyond what was asked.
        EXPECT_LT(capacity * c.elementSize, c.count * c.elementSize + kHugePage);
    }
}

// Whether the system was asked for huge pages behind the mapping that holds address, as
// /proc/self/smaps lists its flags ("hg").
bool AskedForHugePages(const void* address) {
    std::ifstream maps("/proc/self/smaps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        uintptr_t begin = 0, end = 0;
        char dash = 0;
        if (std::istringstream range(line);
            range >> std::hex >> begin >> dash >> end && dash == '-') {
            inside = begin <= at && at < end;
        } else if (inside && line.starts_with("VmFlags:")) {
            return line.find(" hg") != std::string::npos;
        }
    }
    return false;
}

TEST(MemoryTest, TheLastHugePageIsAskedForWhereTheBufferNearlyFillsIt) {
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "the system has no huge pages for anonymous memory";
    if (kSanitizerAllocator)
        GTEST_SKIP() << "the address sanitizer's allocator maps buffers its own way";
    // Each large buffer gets a mapping of its own, as the first ones of a run do (the C library
    // would otherwise raise its threshold as they are freed).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    struct Case {
        const char* name;
        size_t count;  // wide units
        bool lastPage;
    };
    const Case cases[] = {
        {"a 4 MB text widened, framed", (size_t{4} << 20) - 13, true},
        {"a few units into the last page", (size_t{4} << 20) + 3, false},
        {"half of the last page", (size_t{4} << 20) + kHugePage / 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring text;
        ReserveLarge(text, c.count);
        EXPECT_TRUE(AskedForHugePages(text.data()));
        EXPECT_EQ(AskedForHugePages(text.data() + c.count - 1), c.lastPage);
    }
}

TEST(MemoryTest, SmallBuffersAreReservedAsAsked) {
    for (const size_t count : {size_t{0}, size_t{1}, size_t{1000}, kHugePage / 4 - 1}) {
        EXPECT_EQ(LargeCapacity(count, 4), count);
    }
    std::wstring text;
    ReserveLarge(text, 1000);
    EXPECT_GE(text.capacity(), 1000u);
}

}  // namespace
}  // namespace tintora

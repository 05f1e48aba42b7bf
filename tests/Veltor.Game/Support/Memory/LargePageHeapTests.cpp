#include "Veltor.Game/Support/Memory/LargePageHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {
namespace LargePageHeapTests {

// The mappings whose flags in /proc/self/smaps ask for large pages ("hg").
std::vector<std::pair<std::uintptr_t, std::uintptr_t>> LargePageRanges() {
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
    std::ifstream maps("/proc/self/smaps");
    unsigned long long start = 0, end = 0;
    for (std::string line; std::getline(maps, line);) {
        char dash = 0;
        std::istringstream range(line);
        if (line.find(':') > line.find(' ') && (range >> std::hex >> start >> dash >> end) && dash == '-') continue;
        if (line.starts_with("VmFlags:") && (line + " ").find(" hg ") != std::string::npos)
            ranges.emplace_back(start, end);
    }
    return ranges;
}

bool InRanges(const void* address, const std::vector<std::pair<std::uintptr_t, std::uintptr_t>>& ranges) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (const auto& [start, end] : ranges)
        if (start <= at && at < end) return true;
    return false;
}

// The checks run in a child process of their own: the heap's settings
// change for the rest of the process.
void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

TEST(LargePageHeapTest, TheHeapsNextBlocksLieInARangeThatAsksForLargePages) {
    if (!LargePageHeap::Supported()) {
        EXPECT_EQ(LargePageHeap::Reserve(), 0U);
        return;
    }
    EXPECT_EXIT(
        {
            Require(LargePageHeap::Reserve(std::size_t{1} << 20) == 0, "less than a large page was reserved");
            const std::size_t reserved = LargePageHeap::Reserve(std::size_t{64} << 20);
            Require(reserved >= (std::size_t{60} << 20), "the reservation is short");
            // Small blocks, and a map-sized table that would otherwise be
            // mapped on its own.
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int i = 0; i < 1000; ++i) blocks.push_back(std::make_unique<char[]>(200));
            blocks.push_back(std::make_unique<char[]>(std::size_t{4} << 20));
            const auto ranges = LargePageRanges();
            for (const auto& block : blocks)
                if (!InRanges(block.get(), ranges)) Require(false, "a block lies outside the range");
            Require(LargePageHeap::Reserve() == 0, "a second reservation changed something");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace LargePageHeapTests
} // namespace Veltor

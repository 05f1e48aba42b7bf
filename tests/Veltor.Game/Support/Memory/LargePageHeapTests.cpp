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

struct Mapping {
    std::uintptr_t Start = 0, End = 0;
    bool Heap = false;
    bool LargePages = false; // its flags ask for large pages ("hg")
};

std::vector<Mapping> Mappings() {
    std::vector<Mapping> mappings;
    std::ifstream smaps("/proc/self/smaps");
    for (std::string line; std::getline(smaps, line);) {
        unsigned long long start = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (line.find(':') > line.find(' ') && (range >> std::hex >> start >> dash >> end) && dash == '-')
            mappings.push_back({start, end, line.ends_with("[heap]"), false});
        else if (line.starts_with("VmFlags:") && !mappings.empty())
            mappings.back().LargePages = (line + " ").find(" hg ") != std::string::npos;
    }
    return mappings;
}

constexpr std::uintptr_t LargePage = LargePageHeap::PageBytes;

// The checks run in a child process of their own: the heap's settings
// change for the rest of the process.
void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// The checks of the test below, in its child process; exits with 0 when
// they all hold.
void ReserveAndCheck() {
    Require(LargePageHeap::Reserve(std::size_t{1} << 20) == 0, "less than a large page was reserved");
    const std::size_t reserved = LargePageHeap::Reserve(std::size_t{64} << 20);
    Require(reserved >= (std::size_t{60} << 20), "the reservation is short");
    // The heap from its first large page on asks for them (the part
    // below that boundary cannot be one), and a map-sized table, which
    // would otherwise be mapped on its own, lies in the heap.
    const auto table = std::make_unique<char[]>(std::size_t{4} << 20);
    const auto at = reinterpret_cast<std::uintptr_t>(table.get());
    const std::vector<Mapping> mappings = Mappings();
    std::uintptr_t heapStart = 0, heapEnd = 0, advised = 0;
    for (const Mapping& m : mappings) {
        if (!m.Heap) continue;
        if (heapStart == 0) heapStart = m.Start;
        heapEnd = m.End;
        const std::uintptr_t firstLarge = (heapStart + LargePage - 1) & ~(LargePage - 1);
        if (m.End > firstLarge && m.End - m.Start >= LargePage)
            Require(m.LargePages, "a part of the heap past its first large page does not ask for them");
        if (m.LargePages) advised += m.End - m.Start;
    }
    Require(heapStart <= at && at + (std::size_t{4} << 20) <= heapEnd, "the table lies outside the heap");
    Require(advised >= reserved && heapEnd - heapStart >= reserved, "the heap is short of the reservation");
    Require(LargePageHeap::Reserve() == 0, "a second reservation changed something");
    std::exit(0);
}

TEST(LargePageHeapTest, TheHeapFromItsFirstLargePageOnAsksForThemAndHoldsTheTables) {
    if (!LargePageHeap::Supported()) {
        EXPECT_EQ(LargePageHeap::Reserve(), 0U);
        return;
    }
    EXPECT_EXIT(ReserveAndCheck(), testing::ExitedWithCode(0), "");
}

} // namespace LargePageHeapTests
} // namespace Veltor

#include "Veltor.Game/Support/Memory/LargePageHeap.h"

#include "Veltor.Game/Support/Memory/AddressSanitizer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#ifdef __linux__
#include <sys/mman.h>
#endif
#if defined(__linux__) && defined(__GLIBC__) && !defined(VELTOR_ADDRESS_SANITIZER)
#include <malloc.h>
#include <unistd.h>
#define VELTOR_LARGE_PAGE_HEAP 1
#endif

namespace Veltor {

#ifdef VELTOR_LARGE_PAGE_HEAP

namespace {

constexpr std::uintptr_t LargePage = LargePageHeap::PageBytes;
// The C library's own top pad, for the heap's growth after the reservation.
constexpr int UsualTopPad = 128 * 1024;

// Where the heap begins: the first mapping /proc/self/maps names "[heap]"
// (0 when none does).
std::uintptr_t HeapStart() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with("[heap]")) return static_cast<std::uintptr_t>(std::stoull(line, nullptr, 16));
    return 0;
}

} // namespace

// The system's setting reads "[always]" or "[madvise]", not "[never]".
bool LargePageHeap::Supported() noexcept {
    try {
        std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
        std::string text;
        if (!std::getline(setting, text)) return false;
        return text.find("[always]") != std::string::npos || text.find("[madvise]") != std::string::npos;
    } catch (...) {
        return false;
    }
}

std::size_t LargePageHeap::Reserve(std::size_t bytes) noexcept {
    static std::atomic<bool> done{false};
    if (bytes < LargePage || !Supported() || done.exchange(true)) return 0;
    const int pad = static_cast<int>(std::min<std::size_t>(bytes, INT_MAX / 2));
    // Blocks up to the largest from the heap (the map-sized tables among
    // them), and the heap's top kept, so that the range asked for large
    // pages stays the heap's.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargestHeapBlock));
    mallopt(M_TRIM_THRESHOLD, pad + static_cast<int>(LargestHeapBlock));
    // A block larger than the fresh heap's top makes the heap grow, by the
    // block and the top pad.
    mallopt(M_TOP_PAD, pad);
    const std::unique_ptr<void, decltype(&std::free)> probe(std::malloc(4 * LargePage), &std::free);
    mallopt(M_TOP_PAD, UsualTopPad);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto first = reinterpret_cast<std::uintptr_t>(probe.get());
    std::uintptr_t start = 0;
    try {
        start = HeapStart();
    } catch (...) {
        return 0;
    }
    // The probe comes from elsewhere when the heap could not grow. The
    // whole heap is asked for large pages, also the part already in use,
    // whose small pages the system joins up over time, and whose free
    // blocks the next small ones reuse.
    if (first == 0 || end == static_cast<std::uintptr_t>(-1) || start == 0 || first < start || first >= end) return 0;
    return Advise(reinterpret_cast<const void*>(start), end - start);
}

#else

bool LargePageHeap::Supported() noexcept { return false; }
std::size_t LargePageHeap::Reserve(std::size_t) noexcept { return 0; }

#endif

// A hint the system takes whatever the heap is, also under AddressSanitizer.
#ifdef __linux__
std::size_t LargePageHeap::Advise(const void* data, std::size_t size) noexcept {
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + PageBytes - 1) & ~(PageBytes - 1);
    const std::uintptr_t stop = (at + size) & ~(PageBytes - 1);
    if (stop <= begin || madvise(reinterpret_cast<void*>(begin), stop - begin, MADV_HUGEPAGE) != 0) return 0;
    return stop - begin;
}
#else
std::size_t LargePageHeap::Advise(const void*, std::size_t) noexcept { return 0; }
#endif

} // namespace Veltor

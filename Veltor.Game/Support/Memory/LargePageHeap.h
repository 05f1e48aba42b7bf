#pragma once

// The process heap in pages of 2 MiB instead of 4 KiB, where the system
// offers them.
//
// A match's state is a great many small blocks (entities, their components
// and actions, paths) and a few map-sized tables, all read in every tick
// from all over the heap. With 10 000 units that is some 130 MiB: far more
// than the processor's address cache covers in small pages, so that most
// reads of a unit's state first walk the page tables. Large pages cover it
// a five-hundredth as many entries.
//
// Reserve, called at the start of main before the program's large
// allocations, grows the heap of the main thread's allocations by the
// bytes asked for and asks the system to back the heap with large pages
// from its first 2 MiB boundary on (transparent huge pages; only a hint).
// Blocks of up to 32 MiB then come from that heap too, and its top is never
// handed back, so that the range stays in use. The heap grows as before
// beyond the reservation, in small pages. Memory is taken from the system
// only where it is touched, 2 MiB at a time.
//
// Reserve changes nothing where the C library is not glibc, where the
// system has no large pages (or offers them to no one), in a build with
// AddressSanitizer, which keeps the heap itself, or when it has already run.

#include <cstddef>

namespace Veltor {

class LargePageHeap {
public:
    // The size of a large page.
    static constexpr std::size_t PageBytes = std::size_t{2} << 20;
    static constexpr std::size_t DefaultBytes = std::size_t{512} << 20;
    // The largest block the heap then hands out itself; larger ones are
    // mapped from the system on their own.
    static constexpr std::size_t LargestHeapBlock = std::size_t{32} << 20;

    // Whether this build and the system can do it: the C library is glibc,
    // there is no AddressSanitizer, and the system's setting offers large
    // pages to a range that asks for them.
    static bool Supported() noexcept;
    // The bytes of the heap now asked for in large pages: 0 when nothing
    // changed (not Supported, the heap could not grow, fewer bytes than one
    // large page asked for, or a second call). Never raises.
    static std::size_t Reserve(std::size_t bytes = DefaultBytes) noexcept;
    // Asks the system to back the whole large pages within the range with
    // large pages: a hint, also for memory not from the heap (a buffer
    // mapped on its own). The bytes asked for; 0 where the range holds no
    // whole large page or the system refused. Never raises.
    static std::size_t Advise(const void* data, std::size_t size) noexcept;
};

} // namespace Veltor

#pragma once

// A pool of character buffers whose sizes are powers of two, so that readers
// that need a scratch buffer per enumeration (the line readers) reuse one
// instead of allocating each time. Thread-safe.

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Veltor {

class CharBufferPool {
public:
    // The largest buffer the pool hands out: 2^30 characters.
    static constexpr int32_t MaxLength = 1 << 30;

    static CharBufferPool& Shared();

    CharBufferPool() = default;
    CharBufferPool(const CharBufferPool&) = delete;
    CharBufferPool& operator=(const CharBufferPool&) = delete;

    // A buffer of the smallest power of two that holds minimumLength
    // characters (at least 16). Its contents are whatever an earlier user left.
    // ArgumentOutOfRangeError for lengths outside 0..MaxLength.
    std::vector<char> Rent(int32_t minimumLength);

    // Takes a buffer back for reuse; buffers that are not a power of two long,
    // or too large to be worth keeping, are released.
    void Return(std::vector<char> buffer);

private:
    static constexpr std::size_t KeptPerSize = 8;
    static constexpr std::size_t LargestKept = std::size_t{1} << 20;

    std::mutex mutex_;
    std::array<std::vector<std::vector<char>>, 31> free_; // by log2 of the size
};

} // namespace Veltor

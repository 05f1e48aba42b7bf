/*
 * Hands out character vectors sized to powers of two and keeps returned ones in free lists indexed
 * by the log2 of their size. Rent and Return derive the same index from a size, and the mutex
 * guards the lists they share.
 */
#include "Veltor.Game/Support/Streams/CharBufferPool.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <bit>

namespace Veltor {

CharBufferPool& CharBufferPool::Shared() {
    static CharBufferPool pool;
    return pool;
}

std::vector<char> CharBufferPool::Rent(int32_t minimumLength) {
    if (minimumLength < 0 || minimumLength > MaxLength)
        throw ArgumentOutOfRangeError(
            "minimumLength", fmt::format("A pooled buffer holds 0..{} characters, not {}.", MaxLength, minimumLength));
    // A request for 100 gives size 128 and slot 7, and anything below 16 gives size 16 and slot 4.
    // MaxLength gives slot 30, the last in the array.
    auto size = std::bit_ceil(static_cast<uint32_t>(minimumLength < 16 ? 16 : minimumLength));
    auto slot = static_cast<std::size_t>(std::countr_zero(size));
    {
        std::lock_guard lock(mutex_);
        auto& list = free_[slot];
        if (!list.empty()) {
            std::vector<char> buffer = std::move(list.back());
            list.pop_back();
            return buffer;
        }
    }
    return std::vector<char>(size);
}

void CharBufferPool::Return(std::vector<char> buffer) {
    std::size_t size = buffer.size();
    if (size == 0 || !std::has_single_bit(size) || size > LargestKept) return;
    std::lock_guard lock(mutex_);
    auto& list = free_[static_cast<std::size_t>(std::countr_zero(size))];
    if (list.size() < KeptPerSize) list.push_back(std::move(buffer));
}

} // namespace Veltor

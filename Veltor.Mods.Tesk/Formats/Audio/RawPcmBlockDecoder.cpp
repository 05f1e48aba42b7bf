/*
 * Joins all blocks into one sample array at construction, so Read is a plain copy that never sees
 * block borders, and a malformed block fails before any sample is delivered.
 */
#include "Veltor.Mods.Tesk/Formats/Audio/RawPcmBlockDecoder.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Tesk {

RawPcmBlockDecoder::RawPcmBlockDecoder(std::vector<uint8_t> blocks) {
    std::size_t at = 0;
    while (at < blocks.size()) {
        if (blocks.size() - at < 4)
            throw InvalidDataError(fmt::format("The voice block at byte {} is cut inside its length.", at));
        const uint32_t length =
            blocks[at] | (blocks[at + 1] << 8) | (blocks[at + 2] << 16) | (static_cast<uint32_t>(blocks[at + 3]) << 24);
        at += 4;
        // Compared with the bytes left, since at + length could wrap for a huge length where
        // size_t is 32 bits. A length of 0 passes and adds nothing.
        if (length > blocks.size() - at)
            throw InvalidDataError(
                fmt::format("The voice block at byte {} holds {} bytes, past the end.", at - 4, length));
        samples_.insert(samples_.end(), blocks.begin() + static_cast<std::ptrdiff_t>(at),
                        blocks.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    length_ = static_cast<int64_t>(samples_.size());
}

int32_t RawPcmBlockDecoder::Read(std::span<uint8_t> buffer) {
    // Release empties samples_ but leaves length_ and position_ as they were, so without this
    // return the copy would read past the emptied array.
    if (released_) return 0;
    const int64_t count = std::min<int64_t>(static_cast<int64_t>(buffer.size()), length_ - position_);
    std::copy_n(samples_.begin() + position_, count, buffer.begin());
    position_ += count;
    return static_cast<int32_t>(count);
}

void RawPcmBlockDecoder::Release() {
    released_ = true;
    samples_.clear();
    samples_.shrink_to_fit();
}

} // namespace Veltor::Tesk

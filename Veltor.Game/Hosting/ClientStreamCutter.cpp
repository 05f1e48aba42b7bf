/*
 * Collects bytes until the next header or payload is whole, switching between the two; the state
 * kept in members lets a packet span several calls to Append.
 */
#include "Veltor.Game/Hosting/ClientStreamCutter.h"

namespace Veltor {

namespace {

int32_t Int32At(std::span<const uint8_t> bytes, std::size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return static_cast<int32_t>(value);
}

} // namespace

bool ClientStreamCutter::Append(std::span<const uint8_t> bytes, std::vector<Packet>& out) {
    unparsed_.insert(unparsed_.end(), bytes.begin(), bytes.end());
    std::size_t position = 0;
    // expected_ is 0 after a header of size 4, so the loop runs once more even with no bytes left
    // and emits the empty packet at once.
    while (unparsed_.size() - position >= expected_) {
        const std::span<const uint8_t> part(unparsed_.data() + position, expected_);
        position += expected_;
        if (inHeader_) {
            // Widened first, as subtracting 4 from the smallest int32 would overflow.
            const int64_t length = static_cast<int64_t>(Int32At(part, 0)) - 4;
            frame_ = Int32At(part, 4);
            if (length < 0 || (maxPayload_ && length > *maxPayload_)) {
                badLength_ = length;
                unparsed_.clear();
                return false;
            }
            expected_ = static_cast<std::size_t>(length);
            inHeader_ = false;
        } else {
            out.push_back({frame_, std::vector<uint8_t>(part.begin(), part.end())});
            expected_ = 8;
            inHeader_ = true;
        }
    }
    // One erase after the loop leaves the incomplete rest at the front for the next call.
    unparsed_.erase(unparsed_.begin(), unparsed_.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

} // namespace Veltor

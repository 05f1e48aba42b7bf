#pragma once

// One tick of a probe's flight as the flight runner records it: where the
// probe was, the two angles of its orientation that the flight turns, and
// what its flight action said it was doing. Compared by value, so a track
// recorded now can be held against one recorded on another day.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

struct TrackSample {
    Int3Position Position;
    int32_t SecondAngle = 0;
    int32_t ThirdAngle = 0;
    std::string ActionText;
    std::string DetailText;

    TrackSample() = default;
    // An absent text is kept as the empty one.
    TrackSample(Int3Position position, int32_t secondAngle, int32_t thirdAngle, std::optional<std::string> actionText,
                std::optional<std::string> detailText);

    friend bool operator==(const TrackSample&, const TrackSample&) = default;
    size_t Hash() const noexcept;
};

} // namespace Veltor::Yarv2

template <>
struct std::hash<Veltor::Yarv2::TrackSample> {
    size_t operator()(const Veltor::Yarv2::TrackSample& sample) const noexcept { return sample.Hash(); }
};

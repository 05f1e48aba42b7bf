/*
 * Builds flight samples and hashes them by value. The hash folds in the position, both angles and
 * both texts, the same fields the defaulted equality compares, so equal samples hash alike; a new
 * field belongs here too.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackSample.h"

#include <utility>

namespace Veltor::Yarv2 {
namespace {

// The shifts mix in the earlier seed, so the order of calls matters: swapping the two angles
// normally changes the hash.
void Combine(size_t& seed, size_t value) noexcept { seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2); }

} // namespace

TrackSample::TrackSample(Int3Position position, int32_t secondAngle, int32_t thirdAngle,
                         std::optional<std::string> actionText, std::optional<std::string> detailText)
    : Position(position), SecondAngle(secondAngle), ThirdAngle(thirdAngle),
      ActionText(std::move(actionText).value_or(std::string())),
      DetailText(std::move(detailText).value_or(std::string())) {}

size_t TrackSample::Hash() const noexcept {
    size_t seed = 0;
    Combine(seed, std::hash<int32_t>{}(Position.X));
    Combine(seed, std::hash<int32_t>{}(Position.Y));
    Combine(seed, std::hash<int32_t>{}(Position.Z));
    Combine(seed, std::hash<int32_t>{}(SecondAngle));
    Combine(seed, std::hash<int32_t>{}(ThirdAngle));
    Combine(seed, std::hash<std::string>{}(ActionText));
    Combine(seed, std::hash<std::string>{}(DetailText));
    return seed;
}

} // namespace Veltor::Yarv2

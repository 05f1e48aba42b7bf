#pragma once

// The up to four screen areas a card layout keeps clear of, first to
// fourth, and a lazy walk over those that are enabled.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"
#include "Veltor.Mods.Common/UI/Layout/ExclusionZone.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor::Common {

class EnabledZoneSequence;

class ExclusionZones {
public:
    constexpr ExclusionZones() = default;
    constexpr ExclusionZones(const ExclusionZone& first, const ExclusionZone& second, const ExclusionZone& third,
                             const ExclusionZone& fourth)
        : zones_{first, second, third, fourth} {}

    constexpr const ExclusionZone& First() const noexcept { return zones_[0]; }
    constexpr const ExclusionZone& Second() const noexcept { return zones_[1]; }
    constexpr const ExclusionZone& Third() const noexcept { return zones_[2]; }
    constexpr const ExclusionZone& Fourth() const noexcept { return zones_[3]; }
    // position 0 to 3.
    constexpr const ExclusionZone& At(std::size_t position) const { return zones_.at(position); }

    // The enabled zones in order, found step by step.
    EnabledZoneSequence Enabled() const;

    int32_t GetHashCode() const;
    friend constexpr bool operator==(const ExclusionZones&, const ExclusionZones&) = default;

private:
    std::array<ExclusionZone, 4> zones_{};
};

// Walks a copy of the zones as they were passed; every pass starts afresh
// and Reset is not supported.
class EnabledZoneSequence : public FirstPassSequence<EnabledZoneSequence> {
    struct Passkey {};

public:
    explicit EnabledZoneSequence(const ExclusionZones& zones);
    EnabledZoneSequence(Passkey, const ExclusionZones& zones, State state);

    const ExclusionZone& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<EnabledZoneSequence>;

    void StartPass() {
        walked_ = passed_;
        next_ = 0;
    }
    void ResumePass() {}
    bool Advance();
    void EndPass() noexcept {}
    std::unique_ptr<EnabledZoneSequence> NewPass() const;

    ExclusionZone current_;
    ExclusionZones walked_;
    ExclusionZones passed_;
    // The position after the zone yielded last.
    std::size_t next_ = 0;
};

} // namespace Veltor::Common

template <>
struct std::hash<Veltor::Common::ExclusionZones> {
    std::size_t operator()(const Veltor::Common::ExclusionZones& z) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(z.GetHashCode()));
    }
};

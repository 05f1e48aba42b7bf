#pragma once

// One named weapon impact scenario: the weapon (looked up in the rules by
// the name in lower case) and the four effects it leaves, in a primary and
// an alternate list for the two case variants.

#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioPart.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace Veltor::Yarv2 {

class ScenarioDefinition {
public:
    using Parts = std::array<ScenarioPart, 4>;

    // The sound every alternate list expects with its last effect.
    static constexpr std::string_view AlternateSound = "splash";

    // Primary: plain p at 0, expecting q at 0 with sound u, plain r at 1,
    // plain s at 3. Alternate: plain p at 0, expecting q at 0 without a
    // sound, plain r at 1, expecting t at 1 with the alternate sound.
    ScenarioDefinition(std::string name, std::string p, std::string q, std::string r, std::string s, std::string t,
                       std::string u, std::pair<int32_t, int32_t> settings);

    const std::string& Name() const noexcept { return name_; }
    const Parts& PrimaryParts() const noexcept { return primaryParts_; }
    const Parts& AlternateParts() const noexcept { return alternateParts_; }
    int32_t FirstSetting() const noexcept { return firstSetting_; }
    int32_t SecondSetting() const noexcept { return secondSetting_; }

    const Parts& PartsFor(bool alternate) const noexcept { return alternate ? alternateParts_ : primaryParts_; }

private:
    std::string name_;
    Parts primaryParts_;
    Parts alternateParts_;
    int32_t firstSetting_;
    int32_t secondSetting_;
};

} // namespace Veltor::Yarv2

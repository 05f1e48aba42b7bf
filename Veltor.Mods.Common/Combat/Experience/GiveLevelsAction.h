#pragma once

// Approaches a target and gives it experience levels; the giver leaves the
// world afterwards. A target without levels, or already at its last level,
// is refused before the giver sets off (the action cancels, keeping what is
// queued after it).

#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

namespace Veltor::Common {

class ExperienceLevels;

class GiveLevelsAction final : public ApproachTargetAction {
public:
    GiveLevelsAction(SimEntity& entity, CommandTarget target, int32_t levels, int32_t bonus, int32_t value,
                     std::optional<ArgbColor> lineColour = std::nullopt);

    int32_t Levels() const noexcept { return levels_; }
    int32_t Bonus() const noexcept { return bonus_; }

    // Stores the target and its levels; false (after cancelling) when it
    // has none left to gain.
    bool CanActOn(SimEntity& entity, SimEntity& target);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool CanStart(SimEntity& entity, SimEntity& target) override { return CanActOn(entity, target); }
    bool OnReached(SimEntity& entity, SimEntity& target) override;

private:
    int32_t levels_;
    int32_t bonus_;
    SimEntity* target_ = nullptr;
    ExperienceLevels* targetLevels_ = nullptr;
};

} // namespace Veltor::Common

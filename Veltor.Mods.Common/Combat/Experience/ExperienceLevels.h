#pragma once

// The points and levels of an entity (see ExperienceLevelsConfig). Levels
// only rise, and each level's flag is held for the entity's life. The
// thresholds are filed when the entity is created; starting points from an
// ExperienceInit are gained then (silently by default).
//
// The developer level-up command (ExperienceLevelUpCommand) gains
// max(value, 1) levels while the owner's DeveloperOptions allow it. It acts
// for the subject's owner; whether the sender may command the subject is the
// command validators' business.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class EntityInitValues;
}

namespace Veltor::Common {

class ExperienceLevels final : public Object, public CreatedListener, public CommandReceiver {
public:
    static constexpr std::string_view ExperienceLevelUpCommand = "DevLevelUp";
    // The notification category of the level-up sound.
    static constexpr std::string_view NotificationChannel = "Sounds";

    ExperienceLevels(const ExperienceLevelsConfig* config, int32_t initialPoints);

    const ExperienceLevelsConfig& Config() const noexcept { return *config_; }
    const std::vector<std::pair<int32_t, std::string>>& Thresholds() const noexcept { return thresholds_; }
    int32_t InitialPoints() const noexcept { return initialPoints_; }
    int32_t Points() const noexcept { return points_; }
    // Store the value as it stands and grant nothing.
    void SetPoints(int32_t value) noexcept { points_ = value; }
    int32_t Level() const noexcept { return level_; }
    void SetLevel(int32_t value) noexcept { level_ = value; }
    int32_t LevelCount() const noexcept { return levelCount_; }
    bool CanGainLevel() const noexcept { return level_ < levelCount_; }

    // ArgumentOutOfRangeError for a negative amount, before anything
    // changes. Without levels nothing happens. The points rise to at most the
    // last threshold; every level whose threshold (in list order) they reach
    // is granted in turn, each with its effects unless silent.
    void GainPoints(int32_t amount, bool silent);
    // The points missing to min(Level + count, LevelCount) levels; a count
    // below 1 gains nothing.
    void GainLevels(int32_t count, bool silent);
    // Adds an ExperienceInit with the configuration's instance name and the
    // current points, for an entity made in this one's place.
    void StoreInitValue(EntityInitValues& inits) const;

    void Created(SimEntity& entity) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void PlayLevelUpEffects(SimEntity& entity) const;

    const ExperienceLevelsConfig* config_;
    SimEntity* entity_ = nullptr;
    std::vector<std::pair<int32_t, std::string>> thresholds_;
    int32_t initialPoints_;
    int32_t points_ = 0;
    int32_t level_ = 0;
    int32_t levelCount_;
};

} // namespace Veltor::Common

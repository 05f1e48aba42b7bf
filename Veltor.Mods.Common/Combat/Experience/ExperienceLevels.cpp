/*
 * Turns experience points into levels, each of which grants a state flag. Create reads the
 * starting points, Created works out the thresholds and gains those points, and from then on both
 * GainLevels and the developer command end in GainPoints, the one place where levels are granted.
 * Thresholds and the entity pointer are set in Created, so gains before it have no effect.
 */
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceInit.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace Veltor::Common {

std::unique_ptr<Object> ExperienceLevelsConfig::Create(EntityInitContext& context) const {
    // Looked up for this configuration, so several ExperienceLevels on one entity can each start
    // with their own points; a missing value counts as 0.
    const ExperienceInit* init = context.GetOrDefault<ExperienceInit>(this);
    return std::make_unique<ExperienceLevels>(this, init == nullptr ? 0 : init->Points());
}

const TypeInfo& ExperienceLevelsConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ExperienceLevelsConfig>("ExperienceLevelsConfig")
            .Base<ComponentConfig>()
            .Field("Levels", &ExperienceLevelsConfig::Levels)
            .FieldMarker<StateFlagNameField>()
            .Field("PromotionImage", &ExperienceLevelsConfig::PromotionImage)
            .Field("PromotionSequence", &ExperienceLevelsConfig::PromotionSequence)
            .Marker(SequenceReferenceMarker{"PromotionSequence", "PromotionImage", false, true})
            .Field("PromotionPalette", &ExperienceLevelsConfig::PromotionPalette)
            .Field("LevelUpSound", &ExperienceLevelsConfig::LevelUpSound)
            .Field("LevelUpText", &ExperienceLevelsConfig::LevelUpText)
            .Field("ValueFactor", &ExperienceLevelsConfig::ValueFactor)
            .Field("SilentInitialLevels", &ExperienceLevelsConfig::SilentInitialLevels)
            .Creatable();
    return info;
}

// Reads the level count straight from the configuration, which must therefore not be null and must
// outlive the component.
ExperienceLevels::ExperienceLevels(const ExperienceLevelsConfig* config, int32_t initialPoints)
    : config_(config), initialPoints_(initialPoints), levelCount_(static_cast<int32_t>(config->Levels.Count())) {}

void ExperienceLevels::Created(SimEntity& entity) {
    entity_ = &entity;
    // A negative factor means the entity's value, 0 included; only a kind
    // without a value scales by 1.
    int32_t factor = config_->ValueFactor;
    // With a negative factor, an entity worth 500 and a key of 3, the threshold becomes 1500.
    if (factor < 0) factor = DescriptorValueIfAny(entity).value_or(1);
    thresholds_.clear();
    for (const auto& [key, flag] : config_->Levels) thresholds_.emplace_back(key * factor, flag); // wraps, as ints do
    // Must come last: GainPoints returns early without the entity pointer and the thresholds set
    // above.
    if (initialPoints_ >= 1) GainPoints(initialPoints_, config_->SilentInitialLevels);
}

void ExperienceLevels::GainPoints(int32_t amount, bool silent) {
    if (amount < 0)
        throw ArgumentOutOfRangeError(fmt::format("Experience cannot be lost: {} points were to be gained.", amount),
                                      "amount");
    // Before the entity is created there are no thresholds to reach.
    if (levelCount_ == 0 || thresholds_.empty() || entity_ == nullptr) return;
    // The cap is the last entry in list order, not the largest one. With thresholds 500 and 1000,
    // 400 points and a gain of 700, the sum 1100 is cut to 1000 and both levels are granted below.
    const int64_t cap = thresholds_.back().first;
    // The sum is made in 64 bits so that it can't overflow before it is clamped. Raising a
    // negative cap to 0 keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    points_ =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(points_) + amount, 0, std::max<int64_t>(cap, 0)));
    // Stops at the first threshold not reached, even if a later one is lower. The range checks
    // matter because SetLevel stores any value, and level_ is used as an index here.
    while (level_ >= 0 && level_ < levelCount_ && points_ >= thresholds_[static_cast<std::size_t>(level_)].first) {
        entity_->GrantFlag(thresholds_[static_cast<std::size_t>(level_)].second); // held for good
        level_ += 1;
        if (!silent) PlayLevelUpEffects(*entity_);
    }
}

void ExperienceLevels::GainLevels(int32_t count, bool silent) {
    if (levelCount_ == 0 || thresholds_.empty() || count < 1) return;
    // Index of the last level to reach: at level 1 of 3, a count of 5 gives min(6, 3) - 1 = 2. It
    // is negative only when SetLevel has stored a level below 0.
    const int64_t target = std::min<int64_t>(static_cast<int64_t>(level_) + count, levelCount_) - 1;
    if (target < 0) return;
    const int64_t missing = static_cast<int64_t>(thresholds_[static_cast<std::size_t>(target)].first) - points_;
    // Points already past the target give a negative difference, which is raised to 0 because
    // GainPoints throws on a negative amount.
    GainPoints(static_cast<int32_t>(std::clamp<int64_t>(missing, 0, INT32_MAX)), silent);
}

// Only the points are carried over, not the level. The replacement regains its levels in its own
// Created, measured against its own thresholds.
void ExperienceLevels::StoreInitValue(EntityInitValues& inits) const {
    inits.Add(std::make_shared<ExperienceInit>(config_->InstanceName, points_));
}

void ExperienceLevels::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != ExperienceLevelUpCommand) return;
    const ParticipantObject* owner = entity.Owner();
    const SimEntity* ownerEntity = owner == nullptr ? nullptr : owner->ParticipantEntity();
    const DeveloperOptions* options = ownerEntity == nullptr ? nullptr : ownerEntity->GetOrDefault<DeveloperOptions>();
    // A missing owner, participant entity or DeveloperOptions all end up here as null, and the
    // command is then ignored without an error.
    if (options == nullptr || !options->Enabled()) return;
    // Not silent, so each level gained this way plays its effects; a value of 0 still gains one
    // level.
    GainLevels(std::max(static_cast<int32_t>(command.ExtraData()), 1), false);
}

// Runs once per level, so a gain of three levels notifies the owner three times. Sound and text go
// out at once and don't depend on the promotion image; the sprite waits for the end of the frame.
void ExperienceLevels::PlayLevelUpEffects(SimEntity& entity) const {
    SimulationWorld& world = entity.World();
    const ParticipantObject* owner = entity.Owner();
    SimEntity* worldEntity = world.WorldEntity();
    if (owner != nullptr && worldEntity != nullptr)
        if (ParticipantNotices* notices = worldEntity->GetOrDefault<ParticipantNotices>()) {
            if (!config_->LevelUpSound.empty())
                notices->PlayNotification(*owner, NotificationChannel, config_->LevelUpSound, owner->FactionName());
            if (!config_->LevelUpText.empty()) notices->ShowTextNotification(*owner, config_->LevelUpText);
        }
    if (config_->PromotionImage.empty() || config_->PromotionSequence.empty()) return;
    // The task holds a shared pointer to the entity and its own copies of the names, so they stay
    // valid until it runs. The entity must be owned by a shared_ptr, or shared_from_this throws.
    world.AddFrameEndTask([self = entity.shared_from_this(), image = config_->PromotionImage,
                           sequence = config_->PromotionSequence,
                           palette = config_->PromotionPalette](SimulationWorld& w) {
        const SimEntity* wEntity = w.WorldEntity();
        const ImpactSpriteSequences* sequences =
            wEntity != nullptr ? wEntity->GetOrDefault<ImpactSpriteSequences>() : nullptr;
        // Checked when the task runs, not when it is queued, because the entity may have left the
        // world in between.
        if (sequences == nullptr || w.Map() == nullptr || !self->InWorld()) return;
        w.AddEffect(
            PositionedSpriteEffect::OnEntity(self, w, sequences->Sequences(), image, sequence, palette, false, 0));
    });
}

const TypeInfo& ExperienceLevels::StaticType() {
    // Writing Points or Level through these properties bypasses GainPoints. The next gain carries
    // on from the stored values: with Level set to 2, the first two flags are passed over.
    static const TypeInfo& info = TypeInfo::Describe<ExperienceLevels>("ExperienceLevels")
                                      .Interface<CreatedListener>()
                                      .Interface<CommandReceiver>()
                                      .Property("Points", &ExperienceLevels::Points, &ExperienceLevels::SetPoints)
                                      .Property("Level", &ExperienceLevels::Level, &ExperienceLevels::SetLevel);
    return info;
}

} // namespace Veltor::Common

/*
 * Sends a computer participant's idle capturing units after the entities of one other participant,
 * drawn at random for each round. When the countdown runs out, Tick starts a round: units that are
 * done are forgotten, idle ones gathered, a participant drawn, its entities filtered, ranked by
 * value and cut to a limit, and the capturers get engage commands through the bot.
 * activeCapturers_ carries the units sent out from one round to the next, and IsSpent decides when
 * they leave it.
 */
#include "Veltor.Mods.Common/AI/Modules/AiCaptureModule.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldKind.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/Modules/AiCaptureModuleConfig.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Engagement/EngageRule.h"
#include "Veltor.Mods.Common/Engagement/EngageRuleConfig.h"
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"

#include <algorithm>

namespace Veltor::Common {

AiCaptureModule::AiCaptureModule(SimEntity& entity, const AiCaptureModuleConfig& config)
    : AiModuleComponent(entity, config), config_(&config), participant_(&Participant()) {
    // In a map editing world the index stays null, and both QueueCaptureCommands and Dispose test
    // for that before using it.
    if (entity.World().Kind() == WorldKind::MapEditing) return;
    // At least one target is kept whatever the config says: limits of 0 or -3 give 1, a limit of 4
    // gives 4.
    targetCount_ = config.TargetLimit >= 2 ? config.TargetLimit : 1;
    const std::vector<std::string> names(config.CapturerNames.begin(), config.CapturerNames.end());
    capturerIndex_ = std::make_unique<OwnedEntityIndex>(entity.World(), names, *participant_);
}

AiCaptureModule::~AiCaptureModule() = default;

int32_t AiCaptureModule::FirstCountdownInterval() const { return config_->CaptureInterval; }

void AiCaptureModule::Tick(BotController& bot) {
    if (!CountdownElapsed(config_->CaptureInterval)) return;
    QueueCaptureCommands(bot);
}

// Any one of the four conditions is enough. A unit that is merely idle again is dropped too, so it
// can be picked anew in the same round.
bool AiCaptureModule::IsSpent(const SimEntity& entity) const {
    return entity.Owner() != participant_ || entity.IsDead() || !entity.InWorld() || entity.IsIdle();
}

// Walks all entities of the world, so the cost grows with the world and not with what the target
// owns. A null target, meaning that no participant was drawn, gives an empty list.
std::vector<SimEntity*> AiCaptureModule::ActiveTargetsOf(const ParticipantObject* target) const {
    std::vector<SimEntity*> targets;
    if (target == nullptr) return targets;
    for (const auto& [id, entity] : World().EntitiesById())
        // Entities without a place (the participants' own, the world's)
        // are no targets.
        if (entity->Owner() == target && entity->Position() != nullptr && !entity->IsDead() && entity->InWorld())
            targets.push_back(entity.get());
    return targets;
}

// Sight is tested for the module's own participant, not for the target.
std::vector<SimEntity*> AiCaptureModule::VisibleTargetsOf(const ParticipantObject* target) const {
    std::vector<SimEntity*> targets = ActiveTargetsOf(target);
    std::erase_if(targets, [this](const SimEntity* e) { return !e->IsVisibleTo(participant_); });
    return targets;
}

void AiCaptureModule::QueueCaptureCommands(BotController& bot) {
    if (capturerIndex_ == nullptr || config_->CapturerNames.empty() || participant_->Outcome() != 0) return;
    // The list holds shared pointers, so a unit that died since the last round can still be asked
    // about its state here.
    std::erase_if(activeCapturers_, [this](const std::shared_ptr<SimEntity>& e) { return IsSpent(*e); });

    struct Capturer {
        SimEntity* Entity;
        RelationEventReactor* Reactor;
    };
    std::vector<Capturer> capturers;
    for (SimEntity* unit : capturerIndex_->Entities()) {
        if (!unit->IsIdle()) continue;
        const EntityDescriptor* descriptor = unit->Descriptor();
        // The command queued below belongs to the engage rule, so a unit whose descriptor lacks
        // that rule is passed over. The reactor is needed as well, because it judges the
        // candidates.
        if (descriptor == nullptr || !descriptor->HasConfig<EngageRuleConfig>()) continue;
        if (std::any_of(activeCapturers_.begin(), activeCapturers_.end(),
                        [unit](const std::shared_ptr<SimEntity>& e) { return e.get() == unit; }))
            continue;
        if (RelationEventReactor* reactor = unit->GetOrDefault<RelationEventReactor>())
            capturers.push_back({unit, reactor});
    }
    // Leaving here spares the entity scan and the random draw, so a round without free capturers
    // uses up no random number.
    if (capturers.empty()) return;

    std::vector<ParticipantObject*> choices;
    for (ParticipantObject* other : World().Participants()) {
        if (other->IsNonPlaying()) continue;
        const auto relation = static_cast<int32_t>(participant_->StanceToward(other));
        // Passes only if every bit of the stance is also in TargetRelations. With a mask of 6, a
        // stance of 4 leaves 0 and passes, while a stance of 1 leaves 1 and is refused.
        if ((relation & ~config_->TargetRelations) == 0) choices.push_back(other);
    }
    // Next is not called on an empty list; the null target then yields no candidates and the round
    // ends without a command.
    const ParticipantObject* target =
        choices.empty() ? nullptr
                        : choices[static_cast<std::size_t>(Random().Next(static_cast<int32_t>(choices.size())))];

    std::vector<SimEntity*> candidates =
        config_->VisibleTargetsOnly ? VisibleTargetsOf(target) : ActiveTargetsOf(target);
    std::erase_if(candidates, [&capturers](SimEntity* candidate) {
        const RelationEventReactor* reactor = candidate->GetOrDefault<RelationEventReactor>();
        if (reactor == nullptr) return true;
        // A candidate stays as soon as one capturer's reactor accepts it; one without a reactor of
        // its own has already been dropped.
        return std::none_of(capturers.begin(), capturers.end(),
                            [reactor](const Capturer& c) { return c.Reactor->OnEvent(*reactor); });
    });
    // Highest value first. The sort is stable, so equal values keep the order of the world's
    // entity map. With a limit of 2, values 300, 500, 300 and 100 leave the 500 and the earlier
    // 300 after the cut.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const SimEntity* a, const SimEntity* b) { return DescriptorValue(*a) > DescriptorValue(*b); });
    if (static_cast<int32_t>(candidates.size()) > targetCount_)
        candidates.resize(static_cast<std::size_t>(targetCount_));
    if (!config_->TargetNames.empty())
        std::erase_if(candidates, [this](const SimEntity* e) {
            // The lookup uses the lower-case form of the entity's name. An empty TargetNames skips
            // this filter altogether.
            return !config_->TargetNames.contains(AsciiLowerCase(e->DescriptorName()));
        });
    if (candidates.empty()) return;

    for (const Capturer& capturer : capturers) {
        // The candidates are not reduced after a choice, so several capturers can be sent to the
        // same target in one round.
        SimEntity* chosen = QueryEntitiesDefault(candidates, *capturer.Entity);
        if (chosen == nullptr) continue;
        bot.QueueCommand(CommandRecord::CreateWithTarget(std::string(EngageRule::EngageCommand),
                                                         capturer.Entity->shared_from_this(),
                                                         CommandTarget::Entity(chosen->shared_from_this()), true));
        WriteBotDebugLine("Bot {} sends {} to capture {}.",
                          std::vector<std::string>{std::to_string(participant_->ClientIndex()),
                                                   capturer.Entity->ToString(), chosen->ToString()});
        // Recorded only once a command has been queued; a capturer for which nothing was chosen
        // stays free for the next round.
        activeCapturers_.push_back(capturer.Entity->shared_from_this());
    }
}

void AiCaptureModule::Dispose() {
    if (capturerIndex_ != nullptr) capturerIndex_->Dispose();
}

// The module keeps the address of this config, so the config must outlive it.
std::unique_ptr<Object> AiCaptureModuleConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiCaptureModule>(context.Entity(), *this);
}

const TypeInfo& AiCaptureModuleConfig::StaticType() {
    using C = AiCaptureModuleConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AiCaptureModuleConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("CapturerNames", &C::CapturerNames)
                                      .Field("TargetNames", &C::TargetNames)
                                      .Field("CaptureInterval", &C::CaptureInterval)
                                      .Field("TargetLimit", &C::TargetLimit)
                                      .Field("VisibleTargetsOnly", &C::VisibleTargetsOnly)
                                      .Field("TargetRelations", &C::TargetRelations)
                                      .Creatable();
    return info;
}

const TypeInfo& AiCaptureModule::StaticType() {
    // Unlike its config, the module is not marked Creatable: its constructor needs an entity and a
    // config, which Create supplies.
    static const TypeInfo& info = TypeInfo::Describe<AiCaptureModule>("AiCaptureModule")
                                      .Base<AiModuleComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common

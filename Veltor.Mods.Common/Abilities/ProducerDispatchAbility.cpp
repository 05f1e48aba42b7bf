/*
 * Carries out a charged ability that has one of the owner's producers make a configured list of
 * entities without any target. Loading the rules normalises and checks the names, construction
 * settles the faction, and CarryOut then filters and orders the producers, offers them the list
 * and reports the outcome. CarryOut looks the names up exactly as loading left them, so
 * RuleSetLoaded has to run first.
 */
#include "Veltor.Mods.Common/Abilities/ProducerDispatchAbility.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/ProducerOrder.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

namespace Veltor::Common {

void ProducerDispatchAbilityConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ChargedAbilityConfig::RuleSetLoaded(rules, owner);
    for (std::string& name : EntityNames) {
        // The loop variable is a reference, so the lower-case form replaces the configured one and
        // is what CarryOut later uses as its key. An entry "TANK" is stored, looked up and
        // reported in an error as "tank".
        name = AsciiLowerCase(name);
        if (rules.Descriptors().TryGetValue(name) == nullptr)
            throw ContentError(fmt::format("The ProducerDispatchAbilityConfig of '{}' lists '{}', which is no entity "
                                           "type.",
                                           owner.Name, name));
    }
}

std::unique_ptr<Object> ProducerDispatchAbilityConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ProducerDispatchAbility>(context, *this);
}

const TypeInfo& ProducerDispatchAbilityConfig::StaticType() {
    using C = ProducerDispatchAbilityConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ProducerDispatchAbilityConfig")
                                      .Base<ChargedAbilityConfig>()
                                      .Field("EntityNames", &C::EntityNames)
                                      .Field("ProductionType", &C::ProductionType)
                                      .Field("SuccessSpeech", &C::SuccessSpeech)
                                      .Field("SuccessLine", &C::SuccessLine)
                                      .Field("FailureSpeech", &C::FailureSpeech)
                                      .Field("FailureLine", &C::FailureLine)
                                      .Creatable();
    return info;
}

ProducerDispatchAbility::ProducerDispatchAbility(EntityInitContext& context,
                                                 const ProducerDispatchAbilityConfig& config)
    : ChargedAbility(context.Entity(), config), config_(&config) {
    // An explicit faction value wins over the owner's faction; with neither, the name stays empty.
    // It is settled once, so a later change of owner does not alter the faction handed to produced
    // entities.
    if (const FactionInit* faction = context.Inits().Get<FactionInit>())
        factionName_ = faction->Value();
    else if (const ParticipantObject* owner = context.Entity().Owner())
        factionName_ = owner->FactionName();
}

void ProducerDispatchAbility::CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) {
    ChargedAbility::CarryOut(entity, command, manager);
    // The use notice comes before any producer is asked, so it is given even when production then
    // fails.
    AnnounceUse();

    SimulationWorld& world = entity.World();
    std::vector<ProducerPair> candidates;
    for (const ProducerPair& pair : ProducerPairs(entity))
        if (IsProducingCandidate(&entity, config_->ProductionType, pair)) candidates.push_back(pair);
    OrderForProducing(candidates);

    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    // An empty name list never touches the descriptors, so a world without them is an error only
    // when there is something to produce. With an empty list nothing is produced and the failure
    // notice follows.
    if (descriptors == nullptr && !config_->EntityNames.empty())
        throw NullReferenceError("The world has no entity types to produce from.");
    ParticipantObject* owner = entity.Owner();
    bool produced = false;
    for (const ProducerPair& pair : candidates) {
        for (const std::string& name : config_->EntityNames) {
            const EntityDescriptor& descriptor = (*descriptors)[name];
            // Each entity gets a fresh set of values, because the faction may differ from one type
            // to the next: a type with a ProducibleConfig may answer with a faction of its own,
            // while others take factionName_.
            TypeIndexedSet values;
            if (owner != nullptr) values.Add(std::make_shared<OwnerInit>(*owner));
            const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
            values.Add(std::make_shared<FactionInit>(producible != nullptr ? producible->FactionOr(factionName_)
                                                                           : factionName_));
            // Produce has to stand on the left of the ||. The other way round, the first success
            // would short-circuit the rest: of two names, the second would never be requested once
            // the first was made.
            produced = pair.Producer->Produce(*pair.Entity, descriptor, config_->ProductionType, values, 0) || produced;
        }
        // The test comes after the whole list, so the search ends with the first producer that
        // made at least one entity. If it makes one of three, the other two are not offered to the
        // next producer; if it makes none, the next is offered all three.
        if (produced) break;
    }

    // The notice goes to the owner of the timer manager's entity, while the faction passed with it
    // is that of the ability entity's current owner. Without a recipient the method ends silently,
    // but whatever was produced stays.
    const ParticipantObject* told = manager.Entity().Owner();
    if (told == nullptr) return;
    const std::string faction = owner != nullptr ? owner->FactionName() : std::string();
    if (produced)
        GiveNotice(world, *told, config_->SuccessSpeech, faction, config_->SuccessLine);
    else
        GiveNotice(world, *told, config_->FailureSpeech, faction, config_->FailureLine);
}

const TypeInfo& ProducerDispatchAbility::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ProducerDispatchAbility>("ProducerDispatchAbility").Base<ChargedAbility>();
    return info;
}

} // namespace Veltor::Common

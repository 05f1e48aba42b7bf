/*
 * Fills the footprint cells of a structure with new entities, paid for from a budget based on the
 * structure's value and health. SpawnAll drives it: Budget sets the sum, CandidatesOf prices the
 * names, TakeRandom hands out cells and QueueSpawn defers each creation to the end of the frame.
 * Guaranteed types go first and use up cells and budget before the optional types get a turn.
 * Picks come from the world's shared generator, so the order of the draws is part of the
 * simulation's result.
 */
#include "Veltor.Mods.Common/Spawners/FootprintSpawnComponent.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Primitives/RandomElement.h"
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
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/HitPointsSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

const EntityDescriptor* DescriptorNamed(const ReadOnlyLookup* descriptors, const std::string& name) {
    // Only the lookup key is lower-cased; the configured name keeps its spelling.
    return descriptors == nullptr ? nullptr : descriptors->TryGetValue(AsciiLowerCase(name));
}

// Gives one candidate per listed name, duplicates included: a guaranteed type listed twice can
// spawn twice, and an optional one is twice as likely to be picked.
std::vector<SpawnCandidate> CandidatesOf(const SimulationWorld& world, const std::vector<std::string>& names) {
    std::vector<SpawnCandidate> candidates;
    candidates.reserve(names.size());
    for (const std::string& name : names) {
        const EntityDescriptor* descriptor = DescriptorNamed(world.EntityDescriptors(), name);
        if (descriptor == nullptr)
            throw ContentError(fmt::format("The footprint spawn names '{}', which is no entity type.", name));
        const TypeValueConfig* value = descriptor->GetConfigOrDefault<TypeValueConfig>();
        // A type without a TypeValueConfig costs nothing.
        candidates.push_back({name, value != nullptr ? value->Value : 0});
    }
    return candidates;
}

// Takes a random element out of the list.
template <class T>
T TakeRandom(std::vector<T>& items, MtRandom& random) {
    // The draw is made over positions, not elements, because the position is needed for the erase.
    // The list must not be empty; SpawnAll checks that before each call.
    std::vector<std::size_t> indexes(items.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = i;
    const std::size_t index = RandomElement(indexes, random);
    T taken = std::move(items[index]);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

void QueueSpawn(SimEntity& structure, const SpawnCandidate& candidate, PackedCell cell) {
    // Owner, name and cell are taken now and the structure itself is not captured, so the task
    // does not need it to exist at the end of the frame.
    ParticipantObject* owner = structure.Owner();
    structure.World().AddFrameEndTask([name = candidate.TypeName, cell, owner](SimulationWorld& world) {
        TypeIndexedSet values;
        values.Add(std::make_shared<LocationInit>(cell));
        if (owner != nullptr) values.Add(std::make_shared<OwnerInit>(*owner));
        world.CreateEntityInWorld(name, values);
    });
}

} // namespace

void EvacuateStructure(SimEntity& entity) {
    for (EvacuationListener& listener : entity.All<EvacuationListener>()) listener.Evacuated(entity);
}

void FootprintSpawnComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    const auto check = [&rules](const std::string& name) {
        if (DescriptorNamed(&rules.Descriptors(), name) == nullptr)
            throw ContentError(fmt::format("The footprint spawn names '{}', which is no entity type.", name));
    };
    for (const std::string& name : GuaranteedTypes) check(name);
    // Unset OptionalTypes are valid and make SpawnAll stop after the guaranteed types.
    if (OptionalTypes.has_value())
        for (const std::string& name : *OptionalTypes) check(name);
}

std::unique_ptr<Object> FootprintSpawnComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FootprintSpawnComponent>(this, context.Entity());
}

const TypeInfo& FootprintSpawnComponentConfig::StaticType() {
    using C = FootprintSpawnComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("FootprintSpawnComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("OptionalTypes", &C::OptionalTypes)
                                      .Field("GuaranteedTypes", &C::GuaranteedTypes)
                                      .Field("Factions", &C::Factions)
                                      .Field("ValuePercent", &C::ValuePercent)
                                      .Field("MinimumHealthPercent", &C::MinimumHealthPercent)
                                      .Creatable();
    return info;
}

FootprintSpawnComponent::FootprintSpawnComponent(const FootprintSpawnComponentConfig* config, const SimEntity& entity)
    : ConditionalComponentOf(config) {
    const ParticipantObject* owner = entity.Owner();
    // The faction is judged once, from the owner at construction. An empty Factions set admits
    // even an entity without an owner; a filled one does not.
    applies_ = Config().Factions.empty() || (owner != nullptr && Config().Factions.contains(owner->FactionName()));
}

const TypeInfo& FootprintSpawnComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintSpawnComponent>("FootprintSpawnComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<SaleListener>()
                                      .Interface<EvacuationListener>();
    return info;
}

// Takes a percentage of the value and scales it by the remaining health. A value of 2000 at 40
// percent gives 800, and 300 of 400 hit points leave 600. Without hit points the 800 stands.
int32_t FootprintSpawnComponent::Budget(int32_t value, int32_t valuePercent, int32_t minimumHealthPercent,
                                        const int32_t* hitPoints, const int32_t* maxHitPoints) {
    int32_t budget = value * valuePercent / 100; // wraps: the build uses -fwrapv
    if (hitPoints == nullptr || maxHitPoints == nullptr) return budget;
    const int64_t hp = *hitPoints, max = *maxHitPoints;
    // Cross-multiplying in 64 bits avoids a division and its rounding. With a minimum of 50
    // percent and 400 hit points at most, 199 gives 19900 against 20000 and so 0, while 200
    // passes.
    if (hp * 100 < static_cast<int64_t>(minimumHealthPercent) * max) return 0;
    // Guards the division below; a maximum of zero leaves the budget unscaled.
    if (max == 0) return budget;
    return static_cast<int32_t>(budget * hp / max);
}

void FootprintSpawnComponent::SpawnAll(SimEntity& entity) {
    if (IsDisabled() || !applies_) return;
    const EntityDescriptor* descriptor = entity.Descriptor();
    const FootprintComponentConfig* footprint =
        descriptor != nullptr ? descriptor->GetConfigOrDefault<FootprintComponentConfig>() : nullptr;
    if (footprint == nullptr) return;

    int32_t budget = 0;
    if (const HitPointsSource* health = entity.GetOrDefault<HitPointsSource>()) {
        const int32_t hp = health->HitPoints(), max = health->MaxHitPoints();
        budget = Budget(DescriptorValue(entity), Config().ValuePercent, Config().MinimumHealthPercent, &hp, &max);
    } else {
        budget =
            Budget(DescriptorValue(entity), Config().ValuePercent, Config().MinimumHealthPercent, nullptr, nullptr);
    }

    std::vector<PackedCell> cells = EnumerateFootprintCells(*footprint, entity.Location()).ToVector();
    if (cells.empty()) return;
    SimulationWorld& world = entity.World();
    MtRandom& random = world.SharedRandom();

    if (!Config().GuaranteedTypes.empty()) {
        std::vector<SpawnCandidate> candidates = CandidatesOf(world, Config().GuaranteedTypes);
        // Guaranteed types are not checked against the budget: they spawn even at 0 and may push
        // it below zero. If there are fewer cells than types, chance decides which are left out.
        while (!candidates.empty() && !cells.empty()) {
            const SpawnCandidate candidate = TakeRandom(candidates, random);
            const PackedCell cell = TakeRandom(cells, random);
            budget -= candidate.Cost;
            QueueSpawn(entity, candidate, cell);
        }
    }
    if (cells.empty() || !Config().OptionalTypes.has_value()) return;

    const std::vector<SpawnCandidate> candidates = CandidatesOf(world, *Config().OptionalTypes);
    // Each round uses up one cell, so the loop ends even when the candidates are free.
    while (!cells.empty()) {
        // The choice is rebuilt each round because the budget shrinks, and a type may be picked
        // repeatedly. With 500 and costs of 100 and 300, picking the 300 leaves 200, which then
        // buys two of the 100 if cells remain.
        std::vector<const SpawnCandidate*> affordable;
        for (const SpawnCandidate& c : candidates)
            if (c.Cost <= budget) affordable.push_back(&c);
        if (affordable.empty()) return;
        const SpawnCandidate* candidate = RandomElement(affordable, random);
        const PackedCell cell = TakeRandom(cells, random);
        budget -= candidate->Cost;
        QueueSpawn(entity, *candidate, cell);
    }
}

} // namespace Veltor::Common

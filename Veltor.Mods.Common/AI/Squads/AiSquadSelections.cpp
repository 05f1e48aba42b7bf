/*
 * Answers yes-or-no questions about squads and units, and turns units into IDs and back for saved
 * games. The functions keep no state and read what they are handed, so the caller keeps the
 * entities and rules alive during the call. EntityIds and RestoreEntities are the two halves of a
 * save and both keep the list's order.
 */
#include "Veltor.Mods.Common/AI/Squads/AiSquadSelections.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// One unfinished action fails the unit wherever it stands in the chain: Done, Done, running gives
// false.
bool AllActionsDone(const SimEntity& unit) {
    for (const EntityAction* a = unit.ActionHead().get(); a != nullptr; a = a->Next().get())
        if (a->State() != EntityActionState::Done) return false;
    return true;
}

bool PassesDescriptorTest(const AiSquadRules& rules, const SimEntity& unit) {
    // Calling an empty std::function throws, so its presence is tested first.
    return !rules.DescriptorTest || rules.DescriptorTest(unit.Descriptor());
}

} // namespace

bool AiSquadSelections::IsSquadEmpty(const BotSquad& squad) { return squad.MemberCount() < 1; }

bool AiSquadSelections::IsSquadOfKind(const BotSquad& squad, SquadKind kind) { return squad.Kind() == kind; }

// ThirdNames sets this apart from IsEligibleUnit as much as the action test does: an idle unit of
// a type listed there alone fails here and passes there.
bool AiSquadSelections::IsEligibleIdleUnit(const AiSquadRules& rules, const SimEntity& unit) {
    if (!AllActionsDone(unit)) return false;
    if (!PassesDescriptorTest(rules, unit)) return false;
    const std::string& name = unit.DescriptorName();
    return !rules.SecondNames.contains(name) && !rules.FirstNames.contains(name) && !rules.ThirdNames.contains(name);
}

bool AiSquadSelections::IsNotInSquad(const BotSquad* squad, const SimEntity& unit) {
    return squad == nullptr || !squad->HasMember(unit);
}

bool AiSquadSelections::IsEligibleUnit(const AiSquadRules& rules, const SimEntity& unit) {
    if (!PassesDescriptorTest(rules, unit)) return false;
    const std::string& name = unit.DescriptorName();
    return !rules.SecondNames.contains(name) && !rules.FirstNames.contains(name);
}

TextEntry AiSquadSelections::SquadEntry(const BotSquad& squad) {
    return TextEntry(SharedText(SavedSquadKey), squad.Serialize(), SharedText());
}

uint32_t AiSquadSelections::EntityIdOf(const SimEntity& entity) noexcept { return entity.ID(); }

std::vector<uint32_t> AiSquadSelections::EntityIds(std::span<SimEntity* const> entities) {
    std::vector<uint32_t> ids;
    ids.reserve(entities.size());
    for (SimEntity* e : entities) {
        // A null stops the whole list; leaving it out would shorten the save unnoticed.
        if (e == nullptr) throw NullReferenceError("a saved entity list holds a null entity");
        ids.push_back(EntityIdOf(*e));
    }
    return ids;
}

SimEntity* AiSquadSelections::EntityForId(const SimulationWorld& world, uint32_t id) { return world.GetEntityById(id); }

// The result can be shorter than the input, so positions need not match: IDs 4, 9, 12 with 9 gone
// give the entities of 4 and 12.
std::vector<SimEntity*> AiSquadSelections::RestoreEntities(const SimulationWorld& world,
                                                           std::span<const uint32_t> ids) {
    std::vector<SimEntity*> entities;
    for (uint32_t id : ids)
        if (SimEntity* e = EntityForId(world, id)) entities.push_back(e);
    return entities;
}

TextEntry AiSquadSelections::CountEntry(std::string_view name, int32_t count) {
    return TextEntry(SharedText(name), SharedText(fmt::format("{}", count)), std::vector<TextEntry>{});
}

bool AiSquadSelections::IsAlive(const SimEntity& entity) { return !entity.IsDead(); }

} // namespace Veltor::Common

/*
 * Resolves a case's definition by weapon name, letting the lookup's ArgumentError through.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCase.h"

#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCatalogue.h"

namespace Veltor::Yarv2 {

const ScenarioDefinition& ScenarioCase::Definition() const { return ScenarioCatalogue::Lookup(weaponName_); }

} // namespace Veltor::Yarv2

/*
 * Builds the weapon impact definitions on first use and hands out references to them. Lookup and
 * All both go through one function-local map, which is constant once built, so the references and
 * pointers stay good for the rest of the program.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCatalogue.h"

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Yarv2 {

namespace {

using CatalogueMap = OrderedMap<std::string, ScenarioDefinition>;

void AddDefinition(CatalogueMap& map, ScenarioDefinition definition) {
    // Add refuses a second definition of one name.
    std::string name = definition.Name();
    // The name is taken out beforehand because the definition is moved in this same call, and the
    // order in which the arguments are evaluated is not fixed.
    map.Add(std::move(name), std::move(definition));
}

const CatalogueMap& ScenarioDefinitions() {
    // C++ runs this initialiser once, even if several threads arrive together; later calls get the
    // finished map.
    static const CatalogueMap catalogue = [] {
        CatalogueMap map;
        // The sequences a weapon's explosions play; definitions that share a
        // text share the sequence (and the sound) in the rules.
        AddDefinition(map,
                      ScenarioDefinition(std::string(ScenarioCatalogue::GrenadeName), "grenade-flash", "grenade-burst",
                                         "grenade-smoke", "grenade-debris", "grenade-spray", "explode-small", {5, 1}));
        AddDefinition(map, ScenarioDefinition(std::string(ScenarioCatalogue::FlakName), "shell-flash", "flak-burst",
                                              "shell-smoke", "shell-debris", "shell-spray", "explode-air", {8, 2}));
        AddDefinition(map, ScenarioDefinition(std::string(ScenarioCatalogue::MortarName), "shell-flash", "mortar-burst",
                                              "shell-smoke", "shell-debris", "shell-spray", "explode-small", {6, 2}));
        AddDefinition(map, ScenarioDefinition(std::string(ScenarioCatalogue::DepthChargeName), "charge-flash",
                                              "charge-burst", "charge-smoke", "shell-debris", "shell-spray",
                                              "explode-small", {8, 3}));
        return map;
    }();
    return catalogue;
}

} // namespace

const ScenarioDefinition& ScenarioCatalogue::Lookup(std::string_view name) {
    const CatalogueMap& catalogue = ScenarioDefinitions();
    const ScenarioDefinition* found = catalogue.Find(std::string(name));
    if (found == nullptr)
        throw ArgumentError(fmt::format("The scenario catalogue holds no definition named '{}'.", name), "name");
    return *found;
}

std::vector<const ScenarioDefinition*> ScenarioCatalogue::All() {
    std::vector<const ScenarioDefinition*> all;
    // This list sets the order callers see. A definition added to the map has to be named here as
    // well, or the run's checks will pass it by.
    for (std::string_view name : {GrenadeName, FlakName, MortarName, DepthChargeName}) all.push_back(&Lookup(name));
    return all;
}

} // namespace Veltor::Yarv2

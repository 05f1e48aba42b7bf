#pragma once

// Rule sets for the checks of names in rule fields: descriptors made of
// configuration objects, with tables A, C and B1 holding the given keys and
// the raw entries (the entry sets) read from data-tree text.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Context/RuleTableEntry.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Testing {

using NamedConfigs = std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>>;

// A table of empty entries under the keys.
inline std::shared_ptr<RuleSet::Table> RuleNameTable(const std::vector<std::string>& keys) {
    auto table = std::make_shared<RuleSet::Table>();
    for (const std::string& key : keys)
        table->Add(key, std::make_shared<RuleTableEntry>(TextEntry(SharedText(key), SharedText(), SharedText())));
    return table;
}

inline std::shared_ptr<const RuleSet>
RuleNameRules(NamedConfigs descriptors, std::vector<std::string> tableAKeys = {}, std::string_view entrySets = {},
              std::vector<std::pair<std::string, std::shared_ptr<const WeaponDefinition>>> weapons = {},
              std::vector<std::string> tableCKeys = {}, std::vector<std::string> tableB1Keys = {}) {
    auto table = std::make_shared<RuleSet::DescriptorTable>();
    for (auto& [name, configs] : descriptors) table->Add(name, EntityDescriptor::FromConfigs(name, std::move(configs)));
    auto tableA = RuleNameTable(tableAKeys);
    auto raw = std::make_shared<RuleSet::RawTable>();
    for (TextEntry& entry : ParseTextString(entrySets, SharedText("sets.yaml"), true))
        raw->Add(std::string(entry.Key().View()), entry);
    auto weaponTable = std::make_shared<RuleSet::WeaponTable>();
    for (auto& [name, weapon] : weapons) weaponTable->Add(name, weapon);
    auto empty = std::make_shared<RuleSet::Table>();
    return RuleSet::Create(table, RuleNameTable(tableCKeys), RuleNameTable(tableB1Keys), empty, tableA, nullptr, raw,
                           weaponTable);
}

// Whether a report line holds every part.
inline bool LineHolds(std::string_view line, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        if (line.find(part) == std::string_view::npos) return false;
    return true;
}

} // namespace Veltor::Testing

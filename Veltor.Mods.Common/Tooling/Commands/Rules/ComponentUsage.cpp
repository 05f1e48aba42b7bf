/*
 * Finds which entity descriptors carry a component configuration of a given class, and which
 * classes can be asked about. InRules walks the descriptor table of a rule set and turns each
 * match into strings of its own, so the results do not depend on the rules afterwards. InMap runs
 * the same search on a map's rules and keeps only the descriptors that the map's own section
 * names. FindClass and ListedClasses work on the object creator instead. All functions are static
 * and share no state.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Rules/ComponentUsage.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Lint/ComponentName.h"

#include <fmt/format.h>

#include <set>

namespace Veltor::Common {

namespace {

constexpr std::string_view UsageConfigSuffix = "Config";

// Copies what is needed out of the configuration. A class shown as Name with the instance "b"
// gives the value "Name@b"; without an instance the "@" is left out too. The detail keeps one
// settings line per text line, which OneLine can fold later.
ComponentUsageItem UsageItemOf(std::string owner, const ComponentConfig& config) {
    std::string value = ComponentName(config.Type());
    if (!config.InstanceName.empty()) value += "@" + config.InstanceName;
    const TextNode settings = TypedObjectSaver::SaveObjectNode(config, false);
    const std::vector<std::string> lines = TextNodeLineIterator(settings.Children());
    return {std::move(owner), std::move(value), fmt::format("{}", fmt::join(lines, "\n"))};
}

bool IsListedClass(const TypeInfo& type) { return type.IsCreatable(); }

} // namespace

// The exact name wins over the suffixed one, so "Health" reaches HealthConfig only if no type is
// called Health. The empty name is turned away first, as it would otherwise be looked up as the
// bare suffix.
const TypeInfo* ComponentUsage::FindClass(const ObjectCreator& creator, std::string_view name) {
    if (name.empty()) return nullptr;
    if (const TypeInfo* type = creator.FindType(name)) return type;
    return creator.FindType(fmt::format("{}{}", name, UsageConfigSuffix));
}

std::string ComponentUsage::OneLine(std::string_view text) {
    std::string line;
    for (char c : text) {
        if (c == '\n')
            line += " | ";
        else
            line.push_back(c);
    }
    return line;
}

std::string ComponentUsage::QualifiedName(const TypeInfo& type) {
    return Veltor::Detail::QualifiedDemangledName(type.CppType().name());
}

std::vector<ComponentUsageItem> ComponentUsage::InRules(const RuleSet& rules, const TypeInfo& type,
                                                        std::string_view ownerPrefix) {
    std::vector<ComponentUsageItem> items;
    for (const auto& [name, descriptor] : rules.Descriptors()) {
        if (descriptor == nullptr) continue;
        // The test is made per configuration, so a descriptor with two matching ones yields two
        // items with the same owner.
        for (const ComponentConfig* config : descriptor->OrderedComponentConfigs())
            if (config != nullptr && config->Type().Is(type))
                items.push_back(UsageItemOf(fmt::format("{}{}", ownerPrefix, name), *config));
    }
    return items;
}

std::vector<ComponentUsageItem> ComponentUsage::InMap(const GridMap& map, const TypeInfo& type) {
    std::vector<ComponentUsageItem> items;
    const auto* rules = dynamic_cast<const RuleSet*>(map.Rules().get());
    if (rules == nullptr || !map.SectionNode1.has_value()) return items;
    std::set<std::string> own;
    // Keys that start with '-' are left out, so such an entry does not count as a definition of
    // the map.
    for (const TextEntry& entry : map.SectionNode1->Children())
        if (entry.Key() && !entry.Key().View().starts_with('-')) own.insert(AsciiLowerCase(entry.Key().View()));
    // InRules is called without a prefix because the owner has to equal a key of the section; the
    // title goes in front only after that test.
    for (ComponentUsageItem& item : InRules(*rules, type))
        if (own.contains(item.Owner)) {
            item.Owner = fmt::format("{}: {}", map.Title, item.Owner);
            items.push_back(std::move(item));
        }
    return items;
}

std::vector<std::pair<std::string, std::vector<std::string>>>
ComponentUsage::ListedClasses(const ObjectCreator& creator) {
    std::vector<std::pair<std::string, std::vector<std::string>>> listed;
    const std::pair<std::string_view, const TypeInfo*> categories[] = {
        {Categories[0], &ComponentConfig::StaticType()},
        {Categories[1], &EntityInit::StaticType()},
    };
    // A class derived from both bases is listed under both. The second pass below uses the same
    // table, so a base added here also takes its classes out of the unnamed group.
    for (const auto& [category, base] : categories) {
        std::vector<std::string> names;
        for (const TypeInfo* type : creator.GetTypesAssignableTo(*base))
            if (IsListedClass(*type)) names.push_back(type->Name());
        if (!names.empty()) listed.emplace_back(std::string(category), std::move(names));
    }
    std::vector<std::string> outside;
    for (const TypeInfo* type : creator.AllTypes()) {
        if (!IsListedClass(*type) || !type->Name().ends_with(UsageConfigSuffix)) continue;
        bool inCategory = false;
        for (const auto& [category, base] : categories) inCategory = inCategory || type->Is(*base);
        if (!inCategory) outside.push_back(type->Name());
    }
    if (!outside.empty()) listed.emplace_back(std::string(), std::move(outside));
    return listed;
}

} // namespace Veltor::Common

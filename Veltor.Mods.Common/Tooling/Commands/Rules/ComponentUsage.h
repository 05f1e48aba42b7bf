#pragma once

// Where a component configuration class is used: the entity descriptors of
// a rule set that carry a configuration of the class (or of one derived
// from it), and the descriptors a map's own entity rules define. What the
// component usage commands list, and the class names they offer when asked
// about none.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class ContentContext;
class GridMap;
class ObjectCreator;
class RuleSet;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

struct ComponentUsageItem {
    // The descriptor, with the map's title in front for a map's own rules.
    std::string Owner;
    // The configuration's key as the rules write it ("Name@instance").
    std::string Value;
    // Its settings as data-tree text.
    std::string Detail;
};

class ComponentUsage {
public:
    ComponentUsage() = delete;

    // The categories the list mode groups classes by, each a base class.
    static constexpr std::string_view Categories[] = {"ComponentConfig", "EntityInit"};

    // The class of the name, or of the name with the configuration suffix;
    // null when the creator knows neither.
    static const TypeInfo* FindClass(const ObjectCreator& creator, std::string_view name);
    // The text with each line break written " | ".
    static std::string OneLine(std::string_view text);
    // "Veltor::Common::HealthConfig".
    static std::string QualifiedName(const TypeInfo& type);
    // Every descriptor of the rules that carries the class, in table order.
    static std::vector<ComponentUsageItem> InRules(const RuleSet& rules, const TypeInfo& type,
                                                   std::string_view ownerPrefix = {});
    // The uses among the descriptors the map's own entity rules define.
    static std::vector<ComponentUsageItem> InMap(const GridMap& map, const TypeInfo& type);
    // The creatable classes of each category that has any, then those
    // outside all categories whose names end in the configuration suffix
    // (under an empty category name).
    static std::vector<std::pair<std::string, std::vector<std::string>>> ListedClasses(const ObjectCreator& creator);
};

} // namespace Veltor::Common

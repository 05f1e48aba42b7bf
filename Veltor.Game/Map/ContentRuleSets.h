#pragma once

// What loaded content needs of the rules subsystem: the content's grid
// geometry, its default rule set and the rule sets of its maps, and the
// preparation of a loaded map by the map's rules. The rules context
// implements it; the application registers it in the ContentRuntime.

#include "Veltor.Game/Map/MapContent.h"

#include <memory>
#include <string_view>

namespace Veltor {

class ContentContext;
class GridMap;
class GridShape;
class MapRules;

class ContentRuleSets {
public:
    virtual ~ContentRuleSets() = default;

    // The content's GridShape section.
    virtual std::shared_ptr<const GridShape> Shape(const ContentContext& context) const = 0;
    // The content's default rule set, built from its rule files. May be
    // called on any thread.
    virtual std::shared_ptr<const MapRules> BuildDefaultRules(const ContentContext& context) const = 0;
    // The default rules with the tile set of that id.
    virtual std::shared_ptr<const MapRules> CreateDefaultRules(const ContentContext& context,
                                                               std::string_view tileSetId) const = 0;
    // A map's own rule set: the content's rules overridden by its sections.
    virtual std::shared_ptr<const MapRules> CreateMapRules(const ContentContext& context, const GridMap& map,
                                                           std::string_view tileSetId,
                                                           const MapContent::RuleSections& sections) const = 0;
    // Runs, once a map is loaded, the load step of every entry of the map's
    // rules that takes part in map loading, in the rules' order.
    virtual void PrepareLoadedMap(const ContentContext& context, GridMap& map) const = 0;

protected:
    ContentRuleSets() = default;
    ContentRuleSets(const ContentRuleSets&) = default;
    ContentRuleSets& operator=(const ContentRuleSets&) = default;
};

} // namespace Veltor

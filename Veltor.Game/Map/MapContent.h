#pragma once

// What a map needs of the loaded content it belongs to: the grid geometry of
// the content, the file system that serves names the map's package does not
// hold, the building of rule sets, and the classes its text may name. The content context implements it
// and outlives every map made with it.

#include <array>
#include <memory>
#include <string_view>

namespace Veltor {

class ContentFileSystem;
class GraphicsContent;
class GridMap;
class GridShape;
class MapRules;
class TextNode;
class TypeRegistry;

class MapContent {
public:
    // The map's sections that override the content's rules, in the order
    // the rule set takes them (sections 1, 5, 6, 8, 7 and 4); null for an
    // absent section.
    using RuleSections = std::array<const TextNode*, 6>;

    virtual ~MapContent() = default;

    // The content's GridShape section.
    virtual std::shared_ptr<const GridShape> Shape() const = 0;
    // May be null: the map then resolves names in its own package only.
    virtual ContentFileSystem* FileSystem() const = 0;
    // The map's own rule set: the content's rules overridden by the map's
    // sections, with the tile set of that id. May fail with any error.
    virtual std::shared_ptr<const MapRules> CreateMapRules(const GridMap& map, std::string_view tileSetId,
                                                           const RuleSections& sections) const = 0;
    // The content's default rules with the tile set of that id.
    virtual std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view tileSetId) const = 0;
    // The classes content may name by text: the entity inits of the map's
    // entities are made from it.
    virtual const TypeRegistry& ObjectTypes() const = 0;
    // What the drawing code reads of the content (its files and frame
    // loaders); null for content that offers no graphics.
    virtual const GraphicsContent* Graphics() const { return nullptr; }

protected:
    MapContent() = default;
    MapContent(const MapContent&) = default;
    MapContent& operator=(const MapContent&) = default;
};

} // namespace Veltor

#pragma once

// A world whose world descriptor is read from rules text, for the extra
// movement layers: the real cell map first, then the text's configurations.
// The map's tile set has the terrain types Clear (template 1, flat), Rock
// (template 2, tile i carrying ramp i), Impassable, Bridge, Tunnel and Deck.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::Testing {

struct LayerWorld {
    // rulesText: the children of the world descriptor, each line indented
    // by four blanks. shapeRules: the grid's rules (heights need a
    // MaximumTerrainHeight).
    explicit LayerWorld(std::string_view rulesText, int32_t size = 24, const ::Veltor::Testing::CellData& cells = {},
                        std::string_view shapeRules = DefaultShape) {
        Common::RegisterTypes(registry);
        manifest = std::make_unique<ContentManifest>(
            "p", ::Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
            "manifest.yaml");
        creator = std::make_unique<ObjectCreator>(*manifest, registry);
        entries = ParseTextString(fmt::format("World:\n    WorldCellMap:\n{}", rulesText), "rules/world.yaml", true);
        Build(EntityDescriptor::FromNode(*creator, "world", entries.front().Node()), size, cells, shapeRules);
    }
    // The world entity made of the definition given.
    LayerWorld(std::shared_ptr<EntityDescriptor> definition, int32_t size,
               const ::Veltor::Testing::CellData& cells = {}, std::string_view shapeRules = DefaultShape) {
        Build(std::move(definition), size, cells, shapeRules);
    }
    ~LayerWorld() { world.reset(); }

    static constexpr std::string_view DefaultShape = "MaximumTerrainHeight: 16\n";

    void Build(std::shared_ptr<EntityDescriptor> definition, int32_t size, const ::Veltor::Testing::CellData& cells,
               std::string_view shapeRules) {
        table.Set("world", std::move(definition));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<::Veltor::Testing::DescriptorMapContent>(*lookup, shapeRules);
        for (const char* name : {"Clear", "Rock", "Impassable", "Bridge", "Tunnel", "Deck"}) {
            content->TileSet().terrainTypes.emplace_back();
            content->TileSet().terrainTypes.back().Type = name;
        }
        world = std::make_unique<SimulationWorld>(
            ::Veltor::Testing::LoadTestMap(*content, size, size, fmt::format("0,0,{},{}", size, size), cells), nullptr,
            WorldKind::Match);
    }

    template <class T>
    T& Get() const {
        return world->WorldEntity()->Get<T>();
    }
    // The world entity's definition.
    const EntityDescriptor& Definition() const { return *table.Get("world"); }

    TypeRegistry registry;
    std::unique_ptr<ContentManifest> manifest;
    std::unique_ptr<ObjectCreator> creator;
    std::vector<TextEntry> entries;
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<::Veltor::Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
};

} // namespace Veltor::Common::Testing

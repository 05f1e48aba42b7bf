/*
 * Builds a complete editor world in memory from short texts and hand-made configurations. The
 * constructor puts the configurations into descriptors, the descriptors into a lookup and the
 * lookup behind a map content, then loads a map, gives it the players and entities, and wraps it
 * in a simulation world and a renderer. Entities enter the registry only when Show is called, so a
 * test can expect a failure at either step. The box and option configurations double as probes:
 * their counters tell tests how often previews were built or ticked and options made or released.
 */
#pragma once

// The map editor's world over a small map (tiles of 60 x 30 pixels) with a
// placed-entity registry on its world entity, shown by a world presenter,
// and the kinds the record and registry tests place:
//   tree     nothing but its name;
//   box      a preview part of a given screen size (see BoxPreview);
//   wall     a footprint of its cell and the one to its right;
//   soldier  a single-cell kind that takes cell slots;
//   painted  a rules colour and a display name;
//   spawn    the start point kind;
//   beacon   an area source (the editor world keeps an area-source registry);
//   guarded  owned by Multi1 or Multi0 only.
// The players section, the placed entities and any further kinds come from
// the test.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Mods.Common/Interfaces/Movement/SpaceOccupancyInfo.h"
#include "Veltor.Mods.Common/Match/OwnerRestrictionConfig.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceComponent.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/DisplayNameSource.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionSource.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistryConfig.h"
#include "Veltor.Mods.Common/Editor/Layers/OwnerIndexedSetting.h"
#include "Veltor.Mods.Common/Interfaces/Tools/PlacedPreviewSource.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceRegistry.h"

#include "../Match/MatchWorld.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/StillRenderable.h"
#include "TestSupport/Graphics/TintableLook.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {

// A window of fixed size, so screen positions do not depend on the machine that runs the tests.
// Resizing the world buffer does nothing.
struct EditorRenderTarget final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// Holds no palettes; enough for a presenter that must have a bank.
class EmptyPaletteBank final : public WorldPaletteBank {
public:
    bool Contains(std::string_view) const override { return false; }
    int32_t Rows() const override { return 0; }
    void AddPalette(const std::string&, std::shared_ptr<const PaletteView>, bool) override {}
    void ReplacePalette(std::string_view, const std::shared_ptr<const PaletteView>&) override {}
    void SetParameters(std::string_view, float, float, float, float, float) override {}
    // Gives null for whatever name is asked, so this bank suits drawing that does not dereference
    // a palette reference.
    std::shared_ptr<PaletteReference> NewReference(std::string_view) override { return nullptr; }
    void Repoint(PaletteReference&) override {}
    void Dispose() override {}
};

// A map content whose rules are the fixture's descriptors and whose object
// types are the engine's and the shared rules'; the tile set is the test
// one unless another is given.
class EditorMapContent final : public MapContent {
public:
    // Keeps the address of the descriptors, which must therefore outlive the content. Without a
    // tile set the pointer goes to the one inside base_, so copying this object would leave the
    // copy pointing into the original.
    explicit EditorMapContent(const ReadOnlyLookup& descriptors, const MapTileSet* tileSet = nullptr,
                              std::string_view shapeRules = "TileSize: 60,30\n")
        : base_(shapeRules), descriptors_(&descriptors), tileSet_(tileSet != nullptr ? tileSet : &base_.tileSet) {
        ::Veltor::RegisterTypes(types_);
        Common::RegisterTypes(types_);
    }
    std::shared_ptr<const GridShape> Shape() const override { return base_.Shape(); }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    // Ignores the map's own rule sections, so a map gets the fixture's descriptors whatever its
    // text says.
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap&, std::string_view,
                                                   const RuleSections&) const override {
        return CreateDefaultRules({});
    }
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view) const override {
        // The factions and the hook are read at this moment, so a test has to set them before the
        // rules it cares about are made.
        return std::make_shared<::Veltor::Testing::DescriptorMapRules>(*tileSet_, *descriptors_, nullptr, nullptr,
                                                                       factions, newMapHook);
    }
    const TypeRegistry& ObjectTypes() const override { return types_; }

    // What the rule sets made from now on offer as factions; none unless a
    // test names them.
    std::vector<MapFaction> factions;
    // What the rule sets' new-map hook runs; nothing unless a test sets it.
    std::function<void(GridMap&)> newMapHook;

private:
    ::Veltor::Testing::TestMapContent base_;
    // Not owned. MapEntityWorld keeps the lookup alive until the content is gone.
    const ReadOnlyLookup* descriptors_;
    const MapTileSet* tileSet_;
    TypeRegistry types_;
};

// A part Size pixels large centred on the position's screen pixel; it draws
// a tintable renderable, one that is not, and a decoration.
class BoxPart final : public PlacedPreviewItem {
public:
    // The counter is borrowed from the BoxPreview that made the part, so that configuration must
    // outlive the part.
    explicit BoxPart(Int2Pair size, int32_t* ticks) : size_(size), ticks_(ticks) {}
    void Tick() override { ++*ticks_; }
    RenderableList Render(WorldRenderer&, Int3Position position) const override {
        // The mix is deliberate input for the highlight: the first renderable can be tinted and
        // the other two must be passed over. Three entries are also what the tests count on, so a
        // fourth would shift the expected sizes and the index of the copy.
        return {std::make_shared<const ::Veltor::Testing::TintableLook>(1.0f, Float3Vector(0.25f, 0.5f, 0.75f), 1),
                std::make_shared<const ::Veltor::Testing::StillRenderable>(position),
                std::make_shared<const BoxBracketsItem>(position, IntRect(0, 0, 1, 1), ArgbColor(0xFF00FF00))};
    }
    std::vector<IntRect> ScreenBounds(WorldRenderer& renderer, Int3Position position) const override {
        const Int2Pair centre = renderer.ScreenPixelPosition(position);
        // Half the size is taken off by integer division: 20 by 10 starts 10 left and 5 up, while
        // an odd width such as 21 would also start 10 left and reach one pixel further to the
        // right.
        return {IntRect(centre.X - size_.X / 2, centre.Y - size_.Y / 2, size_.X, size_.Y)};
    }

private:
    Int2Pair size_;
    int32_t* ticks_;
};

// Makes one BoxPart per build. One configuration object serves every box in a world, so both
// counters add up over all of them and tests compare differences. They are mutable because the
// interface's method is const.
class BoxPreview final : public ComponentConfig, public PlacedPreviewSource {
public:
    Int2Pair Size{20, 10};
    mutable int32_t Built = 0;
    mutable int32_t Ticks = 0;
    std::vector<std::shared_ptr<PlacedPreviewItem>> CreatePlacedPreview(const EntityPreviewValues&) const override {
        ++Built;
        // The part gets the address of Ticks, so ticks stay countable after a rebuild has replaced
        // the part.
        return {std::make_shared<BoxPart>(Size, &Ticks)};
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Inert>(); }
    static const TypeInfo& StaticType() {
        // The static local is filled on the first call and shared from then on. The base and
        // interface named here mirror the class's own base list, so a change to one belongs in the
        // other; the configurations below follow the same pattern.
        static const TypeInfo& info =
            TypeInfo::Describe<BoxPreview>("TestBoxPreview").Base<ComponentConfig>().Interface<PlacedPreviewSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Covers its cell and the next one to the right, whole.
class WideFootprint final : public ComponentConfig, public SpaceOccupancyInfo {
public:
    // The slot asked for is dropped and both cells are reported as slot 0. The second cell is not
    // checked against the map: on a map 20 cells wide, a wall in column 19 would claim column 20.
    std::vector<std::pair<PackedCell, CellSlot>> OccupiedCellsAt(PackedCell cell, CellSlot) const override {
        return {{cell, CellSlot{0}}, {PackedCell(cell.X() + 1, cell.Y()), CellSlot{0}}};
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Inert>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<WideFootprint>("TestWideFootprint")
                                          .Base<ComponentConfig>()
                                          .Interface<SpaceOccupancyInfo>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// One cell, in the slot asked for, and a mover that takes slots.
class SlotTaker final : public ComponentConfig, public SpaceOccupancyInfo, public MoverConfig {
public:
    // Passes the slot through untouched, so a record without a SlotInit shows up with the "any
    // slot" value that the caller handed in.
    std::vector<std::pair<PackedCell, CellSlot>> OccupiedCellsAt(PackedCell cell, CellSlot slot) const override {
        return {{cell, slot}};
    }
    // Accepts any cell, so in these tests the slots already taken are what limits a soldier, not
    // the terrain.
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return true;
    }
    // This answer sets a soldier apart from a tree when it is moved: the registry looks for a free
    // slot and stores it.
    bool UsesSlots() const override { return true; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Inert>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SlotTaker>("TestSlotTaker")
                                          .Base<ComponentConfig>()
                                          .Interface<SpaceOccupancyInfo>()
                                          .Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class RulesColour final : public ComponentConfig, public OwnerIndexedSetting {
public:
    // Does not look at the world, so the result differs from the owner's colour whoever owns the
    // entity.
    ArgbColor Get(const SimulationWorld&) const override { return ArgbColor(0xFF123456); }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Inert>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RulesColour>("TestRulesColour").Base<ComponentConfig>().Interface<OwnerIndexedSetting>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Both the key and the fallback mark are set by the maker, so one kind can carry an ordinary and a
// fallback name side by side.
class ShownName final : public ComponentConfig, public DisplayNameSource {
public:
    ShownName(std::string key, bool fallback) : key_(std::move(key)), fallback_(fallback) {}
    const std::string& DisplayNameKey() const override { return key_; }
    bool IsFallbackName() const override { return fallback_; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Inert>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ShownName>("TestShownName").Base<ComponentConfig>().Interface<DisplayNameSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string key_;
    bool fallback_;
};

// Counts the editor-side objects it makes and gets back.
class OptionCounter final : public ComponentConfig, public EditorOptionSource {
public:
    mutable int32_t Made = 0;
    mutable int32_t Released = 0;
    // Hands out the running count as an int32_t, so the first option is 1 and the next 2. None is
    // 0, which lets the release tell a real option by its sign.
    std::any CreateEditorOption(const PlacedEntityRecord&, SimulationWorld&) const override { return ++Made; }
    void ReleaseEditorOption(const PlacedEntityRecord&, SimulationWorld&, const std::any& option) const override {
        // The cast needs exactly the int32_t stored above; with another type inside, std::any_cast
        // throws std::bad_any_cast and the test fails.
        Released += std::any_cast<int32_t>(option) > 0 ? 1 : 0;
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Inert>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OptionCounter>("TestOptionCounter")
                                          .Base<ComponentConfig>()
                                          .Interface<EditorOptionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Neutral owns the world (side "north"), Creeps roams, two seats; Multi0 has
// a colour.
inline constexpr std::string_view EditorPlayers =
    "PlayerReference@Neutral:\n\tName: Neutral\n\tOwnsWorld: true\n\tIsNeutralParty: true\n\tFaction: north\n"
    "PlayerReference@Creeps:\n\tName: Creeps\n\tFaction: Random\n\tEnemies: Multi0, Multi1\n"
    "PlayerReference@Multi0:\n\tName: Multi0\n\tPlayable: true\n\tFaction: Random\n\tColour: FF0000\n"
    "PlayerReference@Multi1:\n\tName: Multi1\n\tPlayable: true\n\tFaction: Random\n";

struct MapEntityWorld {
    // With no arguments this is an empty 20 by 20 editor map with four players. It throws when the
    // players section gives the world no owner; bad entities come to light later, in Show.
    explicit MapEntityWorld(
        std::string_view entities = "", std::string_view players = EditorPlayers,
        WorldKind kind = WorldKind::MapEditing, int32_t size = 20,
        std::vector<std::shared_ptr<ComponentConfig>> moreWorldConfigs = {}, const MapTileSet* tileSet = nullptr,
        std::string_view shapeRules = "TileSize: 60,30\n",
        std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>> moreTypes = {}) {
        std::vector<std::shared_ptr<ComponentConfig>> worldConfigs;
        for (const FactionInfo& f : DefaultFactions()) worldConfigs.push_back(std::make_shared<TestFaction>(f));
        // On both world kinds: a played world keeps it inert.
        worldConfigs.push_back(config);
        ReadOnlyLookup::Table table;
        table.Set("world", EntityDescriptor::FromConfigs("world", worldConfigs));
        // The area source registry goes on the editor's world entity but not on the one for play.
        // The registry's config object is the same in both lists.
        std::vector<std::shared_ptr<ComponentConfig>> editorConfigs{config,
                                                                    std::make_shared<AreaSourceRegistryConfig>()};
        // The vectors of further configurations are taken by value, so moving their elements out
        // here leaves the caller's own copies alone.
        for (auto& more : moreWorldConfigs) editorConfigs.push_back(std::move(more));
        table.Set("editorworld", EntityDescriptor::FromConfigs("editorworld", std::move(editorConfigs)));
        table.Set("player", EntityDescriptor::FromConfigs("player", {}));
        table.Set("editorplayer", EntityDescriptor::FromConfigs("editorplayer", {}));
        table.Set("tree", EntityDescriptor::FromConfigs("tree", {}));
        // These are the fixture's own objects and not fresh ones, so a test can read their
        // counters through the box and options members.
        table.Set("box", EntityDescriptor::FromConfigs("box", {box, options}));
        table.Set("wall", EntityDescriptor::FromConfigs("wall", {std::make_shared<WideFootprint>()}));
        table.Set("soldier", EntityDescriptor::FromConfigs("soldier", {std::make_shared<SlotTaker>()}));
        // The fallback name is listed ahead of the ordinary one, so the test can show that the
        // fallback mark decides and not the position.
        table.Set("painted",
                  EntityDescriptor::FromConfigs("painted", {std::make_shared<RulesColour>(),
                                                            std::make_shared<ShownName>("later", true),
                                                            std::make_shared<ShownName>("painted-name", false)}));
        table.Set("spawn", EntityDescriptor::FromConfigs("spawn", {}));
        table.Set("beacon", EntityDescriptor::FromConfigs("beacon", {std::make_shared<AreaSourceComponentConfig>()}));
        auto restriction = std::make_shared<OwnerRestrictionConfig>();
        // Listed in the opposite order to the players section, where Multi0 comes first.
        restriction->AllowedOwners = {"Multi1", "Multi0"};
        table.Set("guarded", EntityDescriptor::FromConfigs("guarded", {restriction}));
        // The reference is not const on purpose: through a const one the move would quietly copy.
        for (auto& [name, configs] : moreTypes)
            table.Set(name, EntityDescriptor::FromConfigs(name, std::move(configs)));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        // The content stores a pointer to the lookup, so the lookup has to exist first.
        content = std::make_unique<EditorMapContent>(*lookup, tileSet, shapeRules);
        // The bounds cover the whole square; for a size of 20 the text is "0,0,20,20".
        std::unique_ptr<GridMap> map =
            ::Veltor::Testing::LoadTestMap(*content, size, size, fmt::format("0,0,{},{}", size, size));
        map->Title = "Editing Isle";
        // Players and entities must be on the map before the world takes it over, since building
        // the world already needs a player who owns it. The second argument names the source in
        // error messages, as in "entities:4".
        map->FirstEntryList = EntriesOf(players, "players");
        map->EntityEntries = EntriesOf(entities, "entities");
        // The map is moved into the world, so from here on it is reached through Map().
        auto world = std::make_unique<SimulationWorld>(std::move(map), nullptr, kind);
        renderer = std::make_unique<WorldRenderer>(std::move(world), target, viewportSettings, graphics,
                                                   std::make_unique<EmptyPaletteBank>());
        // Borrowed from the world entity, which lives as long as the renderer that holds the
        // world.
        registry = &World().WorldEntity()->Get<MapEntityRegistry>();
    }
    // Tears down from user to used: the renderer owns the world, whose rules come from the
    // content, which in turn points at the lookup. Written out, the order holds even if the
    // members are rearranged.
    ~MapEntityWorld() {
        renderer.reset();
        content.reset();
        lookup.reset();
    }

    // The world loaded and shown: the registry fills from the map.
    void Show() { renderer->LoadComplete(); }

    // Valid only while the renderer exists. The method is const yet gives a world that can be
    // changed.
    SimulationWorld& World() const { return renderer->World(); }
    GridMap& Map() const { return *World().Map(); }

    // This and the next two are made by their initializers, before the constructor's body runs,
    // which is why the body can put them into the descriptors.
    std::shared_ptr<MapEntityRegistryConfig> config = std::make_shared<MapEntityRegistryConfig>();
    std::shared_ptr<BoxPreview> box = std::make_shared<BoxPreview>();
    std::shared_ptr<OptionCounter> options = std::make_shared<OptionCounter>();
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<EditorMapContent> content;
    // The target and the two settings stand before the renderer, so they are built before it
    // receives them and destroyed after it.
    EditorRenderTarget target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> renderer;
    // Null until the last step of the constructor, so it is of no use when construction throws.
    MapEntityRegistry* registry = nullptr;
};

} // namespace Veltor::Common::Testing

#pragma once

// A small world for the rules helpers' tests: an 8x8 map (bounds 1,1..6,6) unless a test sets another,
// three participants (the human viewer "Multi0" with a visibility layer and
// frozen images, an ally and an enemy bot), a cell index that lists its
// entities, and units that stand at a position and are seen or not as the
// test says.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayerConfig.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::Testing {

// Stands at a position (its cell is the position / 1024) and is seen by
// whoever the test lets see it.
class Spot : public Object, public PositionSource, public DefaultVisibility {
public:
    explicit Spot(Int3Position at) : at(at) {}
    PackedCell Location() const override { return PackedCell(at.X >> 10, at.Y >> 10, layer); }
    Int3Position CenterPosition() const override { return at; }
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return visible; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Spot>("Spot").Interface<PositionSource>().Interface<DefaultVisibility>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    Int3Position at;
    uint8_t layer = 0;
    bool visible = true;
};

// Lists every entity it is given, in the order given.
class ListIndex : public Object, public CellIndexService {
public:
    std::vector<SimEntity*> Entities;
    void AddOccupant(SimEntity& e, Object*) override {
        if (std::find(Entities.begin(), Entities.end(), &e) == Entities.end()) Entities.push_back(&e);
    }
    void AddBounds(SimEntity&, Object*) override {}
    void RemoveOccupant(SimEntity& e, Object*) override { std::erase(Entities, &e); }
    void RemoveBounds(SimEntity&, Object*) override {}
    std::vector<SimEntity*> EntitiesAt(PackedCell cell) const override {
        std::vector<SimEntity*> at;
        for (SimEntity* e : Entities)
            if (e->Location() == cell) at.push_back(e);
        return at;
    }
    std::vector<SimEntity*> EntitiesInBox(Int3Position a, Int3Position b) const override {
        ++BoxQueries;
        LastBox = {a, b};
        std::vector<SimEntity*> in;
        for (SimEntity* e : Entities) {
            Int3Position p = e->CenterPosition();
            if (p.X >= a.X && p.X <= b.X && p.Y >= a.Y && p.Y <= b.Y) in.push_back(e);
        }
        return in;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ListIndex>("ListIndex").Interface<CellIndexService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    mutable int BoxQueries = 0;
    mutable std::pair<Int3Position, Int3Position> LastBox;
};

// A configuration whose factory is a function; further interfaces of it are
// given by subclasses.
class MadeBy : public ComponentConfig {
public:
    using Factory = std::function<std::unique_ptr<Object>()>;
    explicit MadeBy(Factory make) : make_(std::move(make)) {}
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return make_(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MadeBy>("MadeBy").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Factory make_;
};

struct RulesWorld {
    RulesWorld() = default;
    ~RulesWorld() {
        kept.clear();
        owned.reset();
    }

    // Builds the world with the descriptors added before, then the
    // participants.
    void Start() {
        std::vector<std::shared_ptr<ComponentConfig>> worldConfigs;
        if (listIndex) worldConfigs.push_back(std::make_shared<MadeBy>([] { return std::make_unique<ListIndex>(); }));
        for (auto& make : worldParts) worldConfigs.push_back(std::make_shared<MadeBy>(make));
        for (auto& config : worldRuleConfigs) worldConfigs.push_back(config);
        AddDescriptor(kind == WorldKind::MapEditing ? "editorworld" : "world", std::move(worldConfigs));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<::Veltor::Testing::DescriptorMapContent>(*lookup, shapeRules);
        content->music = music;
        content->sounds = sounds;
        auto map = ::Veltor::Testing::LoadTestMap(*content, mapSize, mapSize, bounds, cells);
        if (prepareMap) prepareMap(*map);
        owned = std::make_unique<SimulationWorld>(std::move(map), commands, kind);
        SimulationWorld& world = *owned;
        built = owned.get();
        index = world.WorldEntity()->GetOrDefault<ListIndex>();
        ParticipantSetup human;
        human.InternalName = "Multi0";
        human.OwnMask = 1;
        human.FactionName = viewerFaction;
        ParticipantSetup friendly;
        friendly.InternalName = "Multi1";
        friendly.OwnMask = 2;
        ParticipantSetup bot;
        bot.InternalName = "Multi2";
        bot.OwnMask = 4;
        bot.BotType = "normal";
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (ParticipantSetup* s : {&human, &friendly, &bot})
            all.push_back(std::make_unique<ParticipantObject>(world, *s));
        viewer = all[0].get();
        ally = all[1].get();
        enemy = all[2].get();
        viewer->SetAlliedMask(2);
        viewer->SetHostileMask(4);
        ally->SetAlliedMask(1);
        ally->SetHostileMask(4);
        enemy->SetHostileMask(3);
        world.SetParticipants(std::move(all), viewerIsLocal ? viewer : nullptr);
        if (!viewerIsLocal) world.SetViewingParticipant(viewer);

        auto layer = visibilityConfig.Create(*world.Map());
        visibility = layer.get();
        auto images = frozenConfig.Create(*viewer, *visibility);
        frozen = images.get();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(layer));
        parts.push_back(std::move(images));
        for (auto& make : viewerParts) parts.push_back(make());
        viewer->BuildParticipantEntity(std::move(parts));
        visibility->OnWorldLoaded(*viewer->ParticipantEntity(),
                                  [](std::string_view id, int32_t fallback) { return id == "fog" ? 1 : fallback; });
        visibility->CellChanged().Add([](ProjectedMapCoord) {});
    }
    // Also once a test handed the world to a presenter (moving owned out).
    SimulationWorld& World() { return owned != nullptr ? *owned : *built; }

    void AddDescriptor(const std::string& name, std::vector<std::shared_ptr<ComponentConfig>> configs) {
        table.Set(name, EntityDescriptor::FromConfigs(name, std::move(configs)));
    }

    // A unit of the owner at the position, filed in the index, with any
    // further components.
    SimEntity* Unit(ParticipantObject* owner, Int3Position at, std::vector<std::unique_ptr<Object>> more = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Spot>(at));
        for (auto& m : more) parts.push_back(std::move(m));
        auto e = World().CreateEntityInWorld("unit", std::move(parts));
        return File(e, owner);
    }
    // A unit built from a descriptor added before.
    SimEntity* Described(const std::string& name, ParticipantObject* owner) {
        TypeIndexedSet none;
        return File(World().CreateEntityInWorld(name, none), owner);
    }
    SimEntity* File(const std::shared_ptr<SimEntity>& e, ParticipantObject* owner) {
        e->SetOwner(owner);
        index->AddOccupant(*e, nullptr);
        kept.push_back(e);
        return e.get();
    }

    // Off: the world entity gets no ListIndex (a test that brings another
    // cell index; index stays null).
    bool listIndex = true;
    // Further components of the world entity, made at Start.
    std::vector<MadeBy::Factory> worldParts;
    // Further components of the viewer's own entity, made at Start.
    std::vector<MadeBy::Factory> viewerParts;
    // Further configurations of the world descriptor, after those.
    std::vector<std::shared_ptr<ComponentConfig>> worldRuleConfigs;
    // The rule set's music table, or none; it must outlive the world.
    const MapRules::MusicTable* music = nullptr;
    const SoundSetTables* sounds = nullptr;
    // Off: the world has no local participant (as in a replay); the viewer
    // is only the one the screen shows.
    bool viewerIsLocal = true;
    // The faction of the human viewer.
    std::string viewerFaction;
    // What the world is for.
    WorldKind kind = WorldKind::Match;
    // Changes the loaded map before the world is built on it.
    std::function<void(GridMap&)> prepareMap;
    // The world's command manager, or none; it must outlive the world.
    WorldCommandManager* commands = nullptr;
    // The map's tiles, heights and resources, and its grid's rules (heights
    // need a MaximumTerrainHeight).
    ::Veltor::Testing::CellData cells;
    std::string shapeRules;
    // The map's size in cells and its playable bounds.
    int32_t mapSize = 8;
    std::string bounds = "1,1,6,6";
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<::Veltor::Testing::DescriptorMapContent> content;
    VisibilityLayerConfig visibilityConfig;
    FrozenImageLayerConfig frozenConfig;
    ParticipantObject* viewer = nullptr;
    ParticipantObject* ally = nullptr;
    ParticipantObject* enemy = nullptr;
    VisibilityLayer* visibility = nullptr;
    FrozenImageLayer* frozen = nullptr;
    ListIndex* index = nullptr;
    std::vector<std::shared_ptr<SimEntity>> kept;
    SimulationWorld* built = nullptr;
    std::unique_ptr<SimulationWorld> owned; // last: goes first
};

} // namespace Veltor::Common::Testing

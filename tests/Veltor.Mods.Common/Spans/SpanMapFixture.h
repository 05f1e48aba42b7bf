#pragma once

// A 16 x 16 map over a small terrain tile set for the span tests, with a
// world entity that holds a listing cell index, the cell owner grid and any
// further components, participants "red" and its ally "green" against
// "blue", and
// walkers: units that can stay only where the map's forced terrain is not
// water.
//
// Terrain types: 0 Plain, 1 Water. Templates: 1 ground (1 x 1 plain),
// 10 intact span (3 x 1 plain), 11 damaged span (plain, water, plain),
// 12 down span (3 x 1 water), 13 .. 15 down spans by neighbour (3 x 1
// water), 20 a pair whose first tile is left out.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGridConfig.h"
#include "Veltor.Mods.Common/Spans/CellStayCheck.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

#include "../Helpers/RulesWorld.h"
#include "../Terrain/TerrainFixtures.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

inline constexpr uint8_t PlainIndex = 0;
inline constexpr uint8_t WaterIndex = 1;

inline std::string SpanTileTemplates() {
    std::string text = "\tGround:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tImages: t.png\n"
                       "\t\tTileEntries:\n\t\t\t0: Plain\n";
    const auto row = [&text](int id, const char* a, const char* b, const char* c) {
        text += fmt::format("\tT{0}:\n\t\tTemplateId: {0}\n\t\tTemplateSize: 3,1\n\t\tImages: t.png\n"
                            "\t\tTileEntries:\n\t\t\t0: {1}\n\t\t\t1: {2}\n\t\t\t2: {3}\n",
                            id, a, b, c);
    };
    row(10, "Plain", "Plain", "Plain");
    row(11, "Plain", "Water", "Plain");
    for (int id : {12, 13, 14, 15}) row(id, "Water", "Water", "Water");
    text += "\tPair:\n\t\tTemplateId: 20\n\t\tTemplateSize: 2,1\n\t\tImages: t.png\n"
            "\t\tTileEntries:\n\t\t\t1: Water\n\t\t\t\tLowColor: 112233\n";
    return text;
}

// Map rules over a terrain tile set and the fixture's descriptors.
class SpanMapContent final : public MapContent {
public:
    SpanMapContent(std::shared_ptr<const MapTileSet> tileSet, const ReadOnlyLookup& descriptors)
        : tileSet_(std::move(tileSet)), descriptors_(&descriptors), shape_(::Veltor::Testing::ParseShape("")) {}
    std::shared_ptr<const GridShape> Shape() const override { return shape_; }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap&, std::string_view,
                                                   const RuleSections&) const override {
        return CreateDefaultRules({});
    }
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view) const override {
        return std::make_shared<::Veltor::Testing::DescriptorMapRules>(*tileSet_, *descriptors_);
    }
    // Filling a registry with both modules costs more than the small world
    // the fixture builds: every content shares one, which nothing changes.
    const TypeRegistry& ObjectTypes() const override {
        static TypeRegistry types;
        static const bool filled = [] {
            ::Veltor::RegisterTypes(types);
            Common::RegisterTypes(types);
            return true;
        }();
        (void)filled;
        return types;
    }

private:
    std::shared_ptr<const MapTileSet> tileSet_;
    const ReadOnlyLookup* descriptors_;
    std::shared_ptr<const GridShape> shape_;
};

// Stands on a cell and may stay wherever the map does not force water, or
// wherever the given test allows.
class Walker final : public Object, public PositionSource, public CellStayCheck {
public:
    using StayTest = std::function<bool(PackedCell)>;
    Walker(const GridMap& map, PackedCell cell, StayTest canStay = {})
        : map_(&map), canStay_(std::move(canStay)), cell(cell) {}
    PackedCell Location() const override { return cell; }
    Int3Position CenterPosition() const override {
        return Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0);
    }
    bool CanStayIn(PackedCell at) const override {
        ++Asked;
        if (canStay_) return canStay_(at);
        return !map_->CustomTerrain().Contains(at) || map_->CustomTerrain()[at] != WaterIndex;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Walker>("SpanTestWalker").Interface<PositionSource>().Interface<CellStayCheck>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    mutable int Asked = 0;

private:
    const GridMap* map_;
    StayTest canStay_;

public:
    PackedCell cell;
};

// Writes who killed its entity.
class KillWitness final : public Object, public DeathListener {
public:
    void OnKilled(SimEntity&, const DamageEvent& e) override { killer = e.Attacker; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<KillWitness>("SpanTestKillWitness").Interface<DeathListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    SimEntity* killer = nullptr;
};

struct SpanMapWorld {
    SpanMapWorld() { unitHealth.HitPoints = 100; }
    ~SpanMapWorld() {
        kept.clear();
        owned.reset();
    }

    // Descriptors, worldParts, worldConfigParts and tileSet are read here.
    void Start() {
        if (tileSet == nullptr)
            tileSet = ::Veltor::Testing::ReadTileSet(::Veltor::Testing::TileSetText(SpanTileTemplates()));
        std::vector<std::shared_ptr<ComponentConfig>> worldConfigs = {
            std::make_shared<MadeBy>([] { return std::make_unique<ListIndex>(); }),
            std::make_shared<CellOwnerGridConfig>()};
        for (auto& make : worldParts) worldConfigs.push_back(std::make_shared<MadeBy>(make));
        for (auto& config : worldConfigParts) worldConfigs.push_back(config);
        AddDescriptor("world", std::move(worldConfigs));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<SpanMapContent>(tileSet, *lookup);
        owned = std::make_unique<SimulationWorld>(::Veltor::Testing::LoadTestMap(*content, 16, 16, "1,1,14,14"),
                                                  nullptr, WorldKind::Match);
        index = World().WorldEntity()->GetOrDefault<ListIndex>();
        grid = World().WorldEntity()->GetOrDefault<CellOwnerGrid>();
        ParticipantSetup redSetup;
        redSetup.InternalName = "red";
        redSetup.OwnMask = 1;
        ParticipantSetup blueSetup;
        blueSetup.InternalName = "blue";
        blueSetup.OwnMask = 2;
        ParticipantSetup greenSetup;
        greenSetup.InternalName = "green";
        greenSetup.OwnMask = 4;
        std::vector<std::unique_ptr<ParticipantObject>> all;
        all.push_back(std::make_unique<ParticipantObject>(World(), redSetup));
        all.push_back(std::make_unique<ParticipantObject>(World(), blueSetup));
        all.push_back(std::make_unique<ParticipantObject>(World(), greenSetup));
        red = all[0].get();
        blue = all[1].get();
        green = all[2].get();
        red->SetHostileMask(2);
        red->SetAlliedMask(4);
        green->SetAlliedMask(1);
        green->SetHostileMask(2);
        blue->SetHostileMask(5);
        World().SetParticipants(std::move(all), red);
    }

    void AddDescriptor(const std::string& name, std::vector<std::shared_ptr<ComponentConfig>> configs) {
        table.Set(name, EntityDescriptor::FromConfigs(name, std::move(configs)));
    }
    // A configuration whose component stands on the cell Described is given.
    std::shared_ptr<ComponentConfig> Standing() {
        return std::make_shared<MadeBy>([this] {
            auto spot = std::make_unique<Spot>(Int3Position(nextCell.X() * 1024 + 512, nextCell.Y() * 1024 + 512, 0));
            spot->layer = nextCell.Layer();
            return spot;
        });
    }

    SimulationWorld& World() { return *owned; }
    GridMap& Map() { return *World().Map(); }
    uint8_t ForcedTerrain(int32_t x, int32_t y) { return Map().CustomTerrain()[PackedCell(x, y)]; }

    // An entity of a descriptor added before, on the cell, in the world.
    SimEntity* Described(const std::string& name, PackedCell at, ParticipantObject* owner = nullptr,
                         std::vector<std::shared_ptr<Object>> moreInits = {}) {
        nextCell = at;
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(at));
        if (owner != nullptr) inits.Add(std::make_shared<OwnerInit>(*owner));
        for (auto& init : moreInits) inits.Add(std::move(init));
        auto e = World().CreateEntityInWorld(name, inits);
        kept.push_back(e);
        return e.get();
    }
    // An entity in the world made of the parts, owned and, when it stands
    // somewhere, filed in the index.
    SimEntity* Make(const std::string& name, std::vector<std::unique_ptr<Object>> parts, ParticipantObject* owner) {
        auto e = World().CreateEntityInWorld(name, std::move(parts));
        if (owner != nullptr) e->SetOwner(owner);
        if (e->Position() != nullptr) index->AddOccupant(*e, nullptr);
        kept.push_back(e);
        return e.get();
    }
    // A unit of the owner with a Health of 100 and the further parts.
    SimEntity* Unit(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> more = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Health>(&unitHealth, nullptr));
        for (auto& m : more) parts.push_back(std::move(m));
        return Make("unit", std::move(parts), owner);
    }
    // A walker of blue's on the cell, with a witness of its death.
    SimEntity* WalkerAt(PackedCell cell, Walker::StayTest canStay = {}) {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<Walker>(Map(), cell, std::move(canStay)));
        more.push_back(std::make_unique<KillWitness>());
        return Unit(blue, std::move(more));
    }
    static SimEntity* KillerOf(SimEntity* e) { return e->Get<KillWitness>().killer; }
    static bool Dead(SimEntity* e) { return e->Get<Health>().IsDead(); }
    void Ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) World().Tick();
    }

    std::vector<MadeBy::Factory> worldParts;
    // Configurations of further world components (after worldParts).
    std::vector<std::shared_ptr<ComponentConfig>> worldConfigParts;
    std::shared_ptr<const MapTileSet> tileSet;
    HealthConfig unitHealth;
    PackedCell nextCell;
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<SpanMapContent> content;
    ParticipantObject* red = nullptr;
    ParticipantObject* blue = nullptr;
    // Red's ally.
    ParticipantObject* green = nullptr;
    ListIndex* index = nullptr;
    CellOwnerGrid* grid = nullptr;
    std::vector<std::shared_ptr<SimEntity>> kept;
    std::unique_ptr<SimulationWorld> owned; // last: goes first
};

} // namespace Veltor::Common::Testing

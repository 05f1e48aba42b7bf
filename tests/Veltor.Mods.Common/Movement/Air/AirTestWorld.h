#pragma once

// A flat world for flying movers: an open map, an index that finds the
// entities by their centres, and flyers made of an AirMover and any extra
// test components.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"
#include "Veltor.Mods.Common/Movement/SpeedModifierSource.h"

#include "Veltor.Mods.Common/Movement/GroundTestWorld.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Every filed entity whose centre lies in the box, in filing order.
class AirTestIndex final : public Object, public CellIndexService {
public:
    void AddOccupant(SimEntity& e, Object*) override {
        if (std::find(entities_.begin(), entities_.end(), &e) == entities_.end()) entities_.push_back(&e);
    }
    void AddBounds(SimEntity&, Object*) override {}
    void RemoveOccupant(SimEntity& e, Object*) override { std::erase(entities_, &e); }
    void RemoveBounds(SimEntity&, Object*) override {}
    std::vector<SimEntity*> EntitiesAt(PackedCell cell) const override {
        std::vector<SimEntity*> result;
        for (SimEntity* e : entities_)
            if (e->Location() == cell) result.push_back(e);
        return result;
    }
    std::vector<SimEntity*> EntitiesInBox(Int3Position a, Int3Position b) const override {
        std::vector<SimEntity*> result;
        for (SimEntity* e : entities_) {
            const Int3Position p = e->CenterPosition();
            if (p.X >= a.X && p.X <= b.X && p.Y >= a.Y && p.Y <= b.Y && p.Z >= a.Z && p.Z <= b.Z) result.push_back(e);
        }
        return result;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<AirTestIndex>("AirTestIndex").Interface<CellIndexService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<SimEntity*> entities_;
};

class AirTestIndexConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<AirTestIndex>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<AirTestIndexConfig>("AirTestIndexConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A fixed speed percentage.
class TestSpeedModifier final : public Object, public SpeedModifierSource {
public:
    explicit TestSpeedModifier(int32_t percentage) : percentage_(percentage) {}
    int32_t SpeedPercentage() const override { return percentage_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestSpeedModifier>("AirTestSpeedModifier").Interface<SpeedModifierSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t percentage_;
};

// Lets flyers of the "crush" class land on its entity.
class CrushClearance final : public Object, public LandingClearance {
public:
    bool AllowsLanding(const SimEntity&, const SimEntity&, const std::set<std::string>& classes) const override {
        return classes.contains("crush");
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CrushClearance>("AirTestCrushClearance").Interface<LandingClearance>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct AirTestWorld {
    // tileOf(x, y): the tile of the cell; grass (1, 0) by default.
    // binnedIndex: the world's own binned cell map in place of the plain
    // list (for the benchmarks).
    // worldParts: further configurations of the world's own entity.
    explicit AirTestWorld(int32_t size = 16, std::function<TerrainTileRef(int32_t, int32_t)> tileOf = {},
                          bool binnedIndex = false, std::vector<std::shared_ptr<ComponentConfig>> worldParts = {}) {
        ReadOnlyLookup::Table table;
        std::shared_ptr<ComponentConfig> index;
        if (binnedIndex) {
            index = std::make_shared<WorldCellMapConfig>();
        } else {
            index = std::make_shared<AirTestIndexConfig>();
        }
        worldParts.insert(worldParts.begin(), index);
        table.Set("world", EntityDescriptor::FromConfigs("world", std::move(worldParts)));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<::Veltor::Testing::DescriptorMapContent>(*lookup);
        const std::string bounds = fmt::format("0,0,{},{}", size - 1, size - 1);
        ::Veltor::Testing::CellData data;
        if (tileOf) data.tileOf = tileOf;
        world = std::make_unique<SimulationWorld>(::Veltor::Testing::LoadTestMap(*content, size, size, bounds, data),
                                                  nullptr, WorldKind::Match);
        owners = AddTwoHostileParticipants(*world);
    }
    ~AirTestWorld() { ReleaseWorld(); }
    // Takes the flyers out and lets the world go (again: nothing). A derived
    // world whose members its components refer to (mover configurations)
    // calls it from its own destructor, while those members still live.
    void ReleaseWorld() {
        for (auto& e : flyers)
            if (e->InWorld()) world->RemoveEntity(*e);
        flyers.clear();
        world.reset();
    }
    // A flyer at the position, in the world unless told otherwise.
    SimEntity& AddFlyer(const AirMoverConfig& config, Int3Position position, TurnAngle facing = TurnAngle(0),
                        std::vector<std::unique_ptr<Object>> extra = {}, bool inWorld = true) {
        AirMoverStart start;
        start.Position = position;
        start.Facing = facing;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<AirMover>(config, start));
        for (auto& p : extra) parts.push_back(std::move(p));
        auto e = world->CreateEntity(false, "flyer", std::move(parts));
        e->SetOwner(owners[0]);
        if (inWorld) world->AddEntity(*e);
        flyers.push_back(e);
        return *e;
    }
    // An entity of the first participant made of the parts, in the world.
    SimEntity& Add(std::string name, std::vector<std::unique_ptr<Object>> parts) {
        auto e = world->CreateEntity(false, std::move(name), std::move(parts));
        e->SetOwner(owners[0]);
        world->AddEntity(*e);
        flyers.push_back(e);
        return *e;
    }
    // The centre of the cell at the height.
    Int3Position Above(PackedCell cell, int32_t height) const {
        const Int3Position c = world->Map()->CellCentre(cell);
        return Int3Position(c.X, c.Y, height);
    }

    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<::Veltor::Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
    std::vector<ParticipantObject*> owners;
    std::vector<std::shared_ptr<SimEntity>> flyers;
};

inline AirMover& MoverOf(SimEntity& e) { return *AirMover::Of(e); }

} // namespace Veltor::Common::Testing

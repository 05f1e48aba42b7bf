#pragma once

// What the contamination tests build on: the rules helpers' world at 16 x
// 16 cells (bounds 1,1..14,14) unless told another edge, whose world entity has the contamination
// layers given (one of the default rules unless told otherwise), a combat
// geometry overlay that notes the rings it is handed, and walkers that
// stand on a cell, take damage into a log and carry a contamination damage
// component.

#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactOverlay.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayerConfig.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationDamage.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationDamageConfig.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationLayers.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Yarv2::Testing {

// Notes the damage its entity takes.
class HitLog final : public Object, public HealthSource {
public:
    bool IsDead() const override { return false; }
    int32_t DamageState() const override { return 2; }
    void ApplyDamage(SimEntity&, SimEntity* attacker, const DamageRecord& damage, bool) override {
        hits.emplace_back(attacker, damage.Amount());
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<HitLog>("ContaminationTestHitLog").Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::pair<SimEntity*, int32_t>> hits;
};

// The combat geometry switch (on) and the overlay of the world entity.
class RingLog final : public Object, public Common::CombatGeometrySwitch, public Common::ImpactOverlay {
public:
    bool ShowsCombatGeometry() const override { return true; }
    void AddImpact(Int3Position, std::span<const int32_t> ringRadii, ArgbColor) override {
        rings.emplace_back(ringRadii.begin(), ringRadii.end());
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RingLog>("ContaminationTestRingLog")
                                          .Interface<Common::CombatGeometrySwitch>()
                                          .Interface<Common::ImpactOverlay>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::vector<int32_t>> rings;
};

struct ContaminationWorld {
    using Layers = std::vector<std::shared_ptr<CellContaminationLayerConfig>>;

    // A map of edge x edge cells, bounds 1 inside the edge.
    explicit ContaminationWorld(Layers layers = {std::make_shared<CellContaminationLayerConfig>()}, int32_t edge = 16) {
        w.mapSize = edge;
        w.bounds = "1,1," + std::to_string(edge - 2) + "," + std::to_string(edge - 2);
        for (auto& layer : layers) w.worldRuleConfigs.push_back(std::move(layer));
        w.worldParts.push_back([] { return std::make_unique<RingLog>(); });
        w.Start();
    }

    SimulationWorld& World() { return w.World(); }
    CellContaminationLayer& Layer(std::string_view name = BuiltInRuleNames::ContaminationLayer) {
        return *FindContaminationLayer(World(), name);
    }
    RingLog& Rings() { return World().WorldEntity()->Get<RingLog>(); }
    // The viewer sees every cell from now on.
    void SeeAll() {
        std::vector<MapCoord> all;
        for (int32_t v = 0; v < 16; ++v)
            for (int32_t u = 0; u < 16; ++u) all.emplace_back(u, v);
        w.visibility->AddSource(&sight, VisionSourceKind::Vision, all);
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
    }
    // The viewer no longer sees anything.
    void SeeNothing() {
        w.visibility->RemoveSource(&sight);
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
    }
    void UpdateVisuals() { Layer().UpdateVisuals(*World().WorldEntity()); }

    // A walker on the cell's centre with the damage rules.
    SimEntity* Walker(PackedCell cell, const ContaminationDamageConfig& rules) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<HitLog>());
        parts.push_back(std::make_unique<ContaminationDamage>(World(), rules));
        return w.Unit(w.viewer, Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0), std::move(parts));
    }
    static HitLog& HitsOf(SimEntity* e) { return e->Get<HitLog>(); }
    static ContaminationDamage& DamageOf(SimEntity* e) { return e->Get<ContaminationDamage>(); }

    int sight = 0;
    Common::Testing::RulesWorld w;
};

} // namespace Veltor::Yarv2::Testing

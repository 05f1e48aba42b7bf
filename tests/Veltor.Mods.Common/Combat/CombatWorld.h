/*
 * Builds victims for combat tests out of small components that answer from fixed values. A test
 * fills a VictimKind, AddVictimKind turns it into a list of configs whose factories make the
 * components, and the world makes units from the resulting descriptor. Damage then ends up in
 * RecordingHealth, where Taken reads it back from the entity.
 */
#pragma once

// The rules world of the helpers' tests with what shots need of their
// victims: a health that records the damage it takes, a health
// configuration with hit points, round hit shapes and armour, all as
// components of described units.

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"
#include "Veltor.Mods.Common/Geometry/HitShapeHolder.h"
#include "Veltor.Mods.Common/Health/ArmourSource.h"
#include "Veltor.Mods.Common/Health/HitPointsConfig.h"

#include "../Helpers/RulesWorld.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Death is derived from HitPoints at each question, so there is no separate flag to keep in step.
class RecordingHealth : public Object, public HealthSource {
public:
    explicit RecordingHealth(int32_t hitPoints) : HitPoints(hitPoints) {}
    bool IsDead() const override { return HitPoints < 1; }
    int32_t DamageState() const override { return IsDead() ? 32 : 1; }
    // Records the full amount before subtracting it, and clamps neither: with 1000 points, a hit
    // of 1200 is stored as 1200 and leaves -200. Hits on a dead unit are recorded too. The
    // attacker and the last argument play no part.
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord& damage, bool) override {
        Taken.push_back(damage.Amount());
        HitPoints -= damage.Amount();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RecordingHealth>("CombatTestHealth").Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t HitPoints;
    std::vector<int32_t> Taken;
};

// The health configuration: makes the recording health.
class PointsConfig : public MadeBy, public HitPointsConfig {
public:
    // The factory captures the number by value, so the health made later starts with the same
    // points that HitPoints() reports from the config.
    explicit PointsConfig(int32_t points)
        : MadeBy([points] { return std::make_unique<RecordingHealth>(points); }), points_(points) {}
    int32_t HitPoints() const override { return points_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PointsConfig>("CombatTestPoints").Base<MadeBy>().Interface<HitPointsConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t points_;
};

// A circle of the radius at the entity's centre.
class RoundBody : public Object, public HitShapeHolder {
public:
    explicit RoundBody(int32_t radius, std::vector<std::string> armourTypes = {})
        : armourTypes_(std::move(armourTypes)) {
        // The radius goes in before Initialize, so that the shape is set up with its final size.
        shape_.Radius = WorldLength(radius);
        shape_.Initialize();
    }
    int32_t DistanceFromEdge(const SimEntity& entity, Int3Position position) const override {
        // Centre and orientation are read from the entity at each call, so the distance follows a
        // unit that has moved.
        return shape_.DistanceFromEdge(position, entity.CenterPosition(), entity.Orientation());
    }
    bool IsHitShapeDisabled() const override { return false; }
    // An empty list covers every type. Otherwise the name must match an entry exactly, case
    // included: a body listing "hull" covers "hull" but not "Hull".
    bool CoversArmourType(std::string_view type) const override {
        return armourTypes_.empty() || std::find(armourTypes_.begin(), armourTypes_.end(), type) != armourTypes_.end();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RoundBody>("CombatTestBody").Interface<HitShapeHolder>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    HitShapeCircle shape_;
    std::vector<std::string> armourTypes_;
};

// One piece of armour with a fixed type and state. A unit may carry several, and a disabled piece
// is still present as a component but reports itself as not enabled.
class Plating : public Object, public ArmourSource {
public:
    Plating(std::string type, bool enabled) : type_(std::move(type)), enabled_(enabled) {}
    bool IsArmourEnabled() const override { return enabled_; }
    const std::string& ArmourType() const override { return type_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Plating>("CombatTestPlating").Interface<ArmourSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string type_;
    bool enabled_;
};

// Ground or water, targetable by anyone.
class Kinds : public Object, public TargetTypeSource {
public:
    explicit Kinds(TargetTypeSet types) : types_(types) {}
    TargetTypeSet TargetTypes() const override { return types_; }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return true; }
    bool TargetingAllowed() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Kinds>("CombatTestKinds").Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TargetTypeSet types_;
};

// The defaults describe a Ground unit with 1000 points, a round body of radius 100 that covers
// every armour type, and no plates, so a test names just what differs.
struct VictimKind {
    Int3Position at;
    int32_t hitPoints = 1000; // 0: no health configuration
    int32_t bodyRadius = 100; // below 0: no hit shape
    std::vector<std::string> bodyArmourTypes{};
    std::vector<std::pair<std::string, bool>> plates{};
    TargetTypeSet types{"Ground"};
};

// Adds a descriptor of that name for the kind (before Start).
inline void AddVictimKind(RulesWorld& w, const std::string& name, const VictimKind& kind) {
    std::vector<std::shared_ptr<ComponentConfig>> configs;
    // This and the copies below are captured by value, because the factories are kept in the
    // configs and must not refer to the caller's kind.
    Int3Position at = kind.at;
    configs.push_back(std::make_shared<MadeBy>([at] { return std::make_unique<Spot>(at); }));
    TargetTypeSet types = kind.types;
    configs.push_back(std::make_shared<MadeBy>([types] { return std::make_unique<Kinds>(types); }));
    // Zero or less leaves the health out altogether, which differs from a unit that is dead: Taken
    // finds no component then.
    if (kind.hitPoints > 0) configs.push_back(std::make_shared<PointsConfig>(kind.hitPoints));
    // A radius of 0 still makes a hit shape, a circle without extent; a negative one makes none.
    if (kind.bodyRadius >= 0) {
        int32_t radius = kind.bodyRadius;
        std::vector<std::string> armour = kind.bodyArmourTypes;
        configs.push_back(
            std::make_shared<MadeBy>([radius, armour] { return std::make_unique<RoundBody>(radius, armour); }));
    }
    // Each pair becomes a component of its own, in the listed order, so two plates of the same
    // type stay two plates.
    for (const auto& [type, enabled] : kind.plates) {
        std::string t = type;
        bool e = enabled;
        configs.push_back(std::make_shared<MadeBy>([t, e] { return std::make_unique<Plating>(t, e); }));
    }
    w.AddDescriptor(name, std::move(configs));
}

// What the entity's health took, in order; empty without a health.
inline std::vector<int32_t> Taken(const SimEntity* e) {
    const RecordingHealth* health = e->GetOrDefault<RecordingHealth>();
    return health ? health->Taken : std::vector<int32_t>{};
}

} // namespace Veltor::Common::Testing

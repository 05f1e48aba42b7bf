#pragma once

// What the children's tests build on: the rules world of the shared rules'
// tests on a 16 x 16 map, parents that stand at cell (5, 5) facing a
// quarter turn with an exit (or none), a weapon mount and their spawner,
// and armed children (an attack that counts its orders, a pool of five
// rounds that starts empty, 100 hit points) whose position and facing a
// stand-in keeps.

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"
#include "Veltor.Mods.Common/Transport/Links/CarrierInterfaces.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2::Testing {

using Common::Testing::Made;
using Common::Testing::RulesWorld;

// Counts the attack orders it is given; its attack runs until cancelled.
class CountingAttack final : public Common::AttackComponent {
public:
    CountingAttack(SimEntity& entity, const Common::AttackComponentConfig& config) : AttackComponent(entity, config) {}
    std::shared_ptr<EntityAction> GetAttackAction(SimEntity&, Common::AttackSource, const CommandTarget& target, bool,
                                                  bool, std::optional<ArgbColor>) override {
        ++Orders;
        Last = target;
        return std::make_shared<Common::Testing::EndlessWaitAction>();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CountingAttack>("ChildTestCountingAttack").Base<Common::AttackComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    int Orders = 0;
    CommandTarget Last;
};

class CountingAttackConfig final : public Common::AttackComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<CountingAttack>(context.Entity(), *this);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CountingAttackConfig>("ChildTestCountingAttackConfig")
                                          .Base<Common::AttackComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Where a child stands and faces; it moves by being placed, and offers the
// approach a move that never arrives.
class StandIn final : public Object,
                      public PositionSource,
                      public DefaultVisibility,
                      public Common::EntityPlacement,
                      public Common::FacingMover,
                      public Common::EntityMover {
public:
    explicit StandIn(Int3Position at, TurnAngle facing = TurnAngle::Zero) : at_(at), facing_(facing) {}
    PackedCell Location() const override { return PackedCell(at_.X >> 10, at_.Y >> 10, 0); }
    Int3Position CenterPosition() const override { return at_; }
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return true; }
    void PlaceInCell(PackedCell, uint8_t) override {}
    void SetFacing(int32_t facing) override { facing_ = TurnAngle(facing); }
    Int3Position PositionFor(Int3Position placement) const override { return placement; }
    void SetCenterPosition(Int3Position position) override { at_ = position; }
    TurnAngle Facing() const override { return facing_; }
    void SetFacing(TurnAngle facing) override { facing_ = facing; }
    TurnAngle TurnSpeed() const override { return TurnAngle(0); }
    bool CanTurnNow() const override { return false; }
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        return std::make_shared<Common::Testing::EndlessWaitAction>();
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return std::make_shared<Common::Testing::EndlessWaitAction>();
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StandIn>("ChildTestStandIn")
                                          .Interface<PositionSource>()
                                          .Interface<DefaultVisibility>()
                                          .Interface<Common::EntityPlacement>()
                                          .Interface<Common::FacingMover>()
                                          .Interface<Common::EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Int3Position at_;
    TurnAngle facing_;
};

struct ChildWorld {
    static constexpr Int3Position ParentAt{5 * 1024 + 512, 5 * 1024 + 512, 0};
    static constexpr int32_t ParentFacing = 256;

    ChildWorld() {
        w.mapSize = 16;
        w.bounds = "1,1,14,14";
        health->HitPoints = 100;
    }

    // An armed child kind with the link; the attack is enabled only by the
    // flag "armed" when asked.
    void AddChild(const std::string& name, std::shared_ptr<ComponentConfig> link, bool attackNeedsFlag = false) {
        auto attack = std::make_shared<CountingAttackConfig>();
        if (attackNeedsFlag) attack->Condition = std::make_shared<FlagExpression>("armed");
        attack->EvaluateDefaultConditions();
        auto pool = std::make_shared<Common::AmmoPoolConfig>();
        pool->RoundCapacity = 5;
        pool->StartingRounds = 0;
        w.AddDescriptor(name, {Made([] { return std::make_unique<StandIn>(Int3Position{}); }), health, attack, pool,
                               std::move(link)});
    }

    // A parent kind at ParentAt with the spawner, and one exit when given.
    void AddParent(const std::string& name, std::shared_ptr<ComponentConfig> spawner,
                   std::shared_ptr<Common::ExitPointConfig> exit = nullptr) {
        std::vector<std::shared_ptr<ComponentConfig>> configs{
            Made([] { return std::make_unique<StandIn>(ParentAt, TurnAngle(ParentFacing)); }), health,
            Common::Testing::MountOf(Common::Testing::HittingWeapon(5)),
            Made([] { return std::make_unique<Common::Testing::TestModifiers>(); })};
        if (exit != nullptr) configs.push_back(std::move(exit));
        configs.push_back(std::move(spawner));
        w.AddDescriptor(name, std::move(configs));
    }

    // An entity of the kind in the world, built for the owner.
    SimEntity& Make(const std::string& name, ParticipantObject* owner) {
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*owner));
        return *w.File(w.World().CreateEntityInWorld(name, values), owner);
    }

    // A unit of the enemy that anyone may target, at the position.
    SimEntity* Enemy(Int3Position at) {
        std::vector<std::unique_ptr<Object>> kinds;
        kinds.push_back(std::make_unique<Common::Testing::Kinds>(TargetTypeSet{"Ground"}));
        return w.Unit(w.enemy, at, std::move(kinds));
    }

    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) w.World().Tick();
    }

    RulesWorld w;
    std::shared_ptr<Common::HealthConfig> health = std::make_shared<Common::HealthConfig>();
};

inline int32_t FlagLevel(const SimEntity& e, const char* name) {
    const int32_t* level = e.FlagLevels().Find(name);
    return level == nullptr ? 0 : *level;
}

} // namespace Veltor::Yarv2::Testing

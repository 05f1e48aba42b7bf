/*
 * Flyer and Pad assemble entities from small test components, and Order builds the commands that
 * bring them together. While a resupply runs, TestSupplies and TestHull take the refill and the
 * repair, and TestPadCrew logs the notices at the pad. Tests then read the results back through
 * Supplies, Hull, Crew and Children. The world owns the mover and mender configurations its
 * components refer to, so it must let the entities go before those members die.
 */
#pragma once

// A flat world for docking and resupply: flyers that carry ammunition and
// a hull, and pads of either owner that repair, refill and record what
// they hear.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Mods.Common/Health/HitPointsSource.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMender.h"
#include "Veltor.Mods.Common/Accounts/TypeValueHolder.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Docking/DockEntry.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyInterfaces.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceHostSources.h"

#include "AirTestWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Ammunition in one pool, refilled one round per tick at a listed host;
// repairs at the same hosts.
class TestSupplies final : public Object,
                           public RefillHostSource,
                           public RepairHostSource,
                           public DockEntrySource,
                           public RefillCountdown {
public:
    // Serves refilling and repairing alike, so removing a name withdraws both services at once.
    // The default matches the default kind of DockTestWorld::Pad.
    std::set<std::string> Hosts{"pad"};
    // Starts full, so a test must lower Rounds before the flyer needs a refill.
    int32_t Rounds = 4, MaxRounds = 4;
    const std::set<std::string>& RefillHosts() const override { return Hosts; }
    bool AnyElementNotFull() const override { return Rounds != MaxRounds; }
    const std::set<std::string>& RepairHosts() const override { return Hosts; }
    std::vector<DockEntry> DockEntries() const override { return {DockEntry{Rounds, MaxRounds}}; }
    // Loads first and tests afterwards, so the call that adds the last round already reports
    // completion: from 2 of 4 the first call gives 3 and false, the second 4 and true. A full pool
    // stays as it is and returns true. Neither entity is looked at.
    bool TickRefill(SimEntity&, SimEntity&) override {
        Rounds = std::min(Rounds + 1, MaxRounds);
        return Rounds == MaxRounds;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestSupplies>("DockTestSupplies")
                                          .Interface<RefillHostSource>()
                                          .Interface<RepairHostSource>()
                                          .Interface<DockEntrySource>()
                                          .Interface<RefillCountdown>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Hit points; negative damage heals.
class TestHull final : public Object, public HealthSource {
public:
    int32_t HitPoints = 100, MaxHitPoints = 100;
    // Set by tests alone: damage that brings HitPoints to 0 does not change it.
    bool Dead = false;
    bool IsDead() const override { return Dead; }
    // Dead is checked first, so a hull marked dead reports 32 even with all its points.
    int32_t DamageState() const override { return Dead ? 32 : HitPoints == MaxHitPoints ? 1 : 2; }
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord& damage, bool) override {
        // Clamped at both ends: healing 25 at 90 stops at 100, and damage of 30 at 20 stops at 0.
        HitPoints = std::clamp(HitPoints - damage.Amount(), 0, MaxHitPoints);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestHull>("DockTestHull").Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A mover of the ground that never arrives: each move it is asked for
// waits a few ticks.
class WaitingMover final : public Object, public EntityMover {
public:
    // Counts requests of all three kinds together, since each goes through Next.
    int32_t Moves = 0;
    // Target, ranges and the other arguments are ignored: the entity stays where it is, and a
    // caller that checks its distance again finds it unchanged.
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        return Next();
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return Next();
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return Next(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<WaitingMover>("ResupplyTestMover").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Makes a new action for each request, so no wait is shared between two moves.
    std::shared_ptr<EntityAction> Next() {
        ++Moves;
        return std::make_shared<WaitTicksAction>(3, true);
    }
};

// The maximum of a hull, for the price of mending it.
class TestHullGauge final : public Object, public HitPointsSource {
public:
    // Fixed values, not tied to TestHull: damage does not show here, and a test that changes
    // TestHull::MaxHitPoints leaves this maximum at 100.
    int32_t HitPoints() const override { return 0; }
    int32_t MaxHitPoints() const override { return 100; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestHullGauge>("DockTestHullGauge").Interface<HitPointsSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Writes down every notice of the resupplies at its pad.
class TestPadCrew final : public Object, public ResupplyHostListener {
public:
    // Started and ticked notices share one list in order of arrival. The entities are not written
    // down, so two flyers served at one pad could not be told apart.
    std::vector<std::string> Lines;
    void ResupplyStarted(SimEntity&, SimEntity&, int32_t needs) override {
        Lines.push_back(fmt::format("start {}", needs));
    }
    void ResupplyTicked(SimEntity&, SimEntity&, int32_t needs) override {
        Lines.push_back(fmt::format("tick {}", needs));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestPadCrew>("DockTestPadCrew").Interface<ResupplyHostListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Stands at a fixed place, seen and targetable by everyone.
class DockTestPlace final : public Object, public PositionSource, public DefaultVisibility, public TargetTypeSource {
public:
    // Cell and centre are stored as given and not checked against each other; Pad derives the
    // centre from the cell, so there they agree.
    DockTestPlace(PackedCell cell, Int3Position centre) : cell_(cell), centre_(centre) {}
    PackedCell Location() const override { return cell_; }
    Int3Position CenterPosition() const override { return centre_; }
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return true; }
    TargetTypeSet TargetTypes() const override { return {"Ground"}; }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return true; }
    bool TargetingAllowed() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DockTestPlace>("DockTestPlace")
                                          .Interface<PositionSource>()
                                          .Interface<DefaultVisibility>()
                                          .Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    PackedCell cell_;
    Int3Position centre_;
};

// Seen and targetable by everyone.
class DockTestSight final : public Object, public DefaultVisibility, public TargetTypeSource {
public:
    // No position is offered here, unlike in DockTestPlace, because a flyer's position comes from
    // its AirMover.
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return true; }
    TargetTypeSet TargetTypes() const override { return {"Air"}; }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return true; }
    bool TargetingAllowed() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DockTestSight>("DockTestSight")
                                          .Interface<DefaultVisibility>()
                                          .Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct DockTestWorld : AirTestWorld {
    // Uses the 16 by 16 map and the plain entity list; worldParts lets a test give the world's own
    // entity further configurations.
    explicit DockTestWorld(std::vector<std::shared_ptr<ComponentConfig>> worldParts = {})
        : AirTestWorld(16, {}, false, std::move(worldParts)) {
        config.Speed = 200;
        // Without this, flyers close together at cruise height would push each other off course.
        config.Repulsable = false;
        // 600 is a whole number of vertical steps of 100, so a straight climb has no partial step.
        config.CruiseHeight = 600;
        config.VerticalSpeed = 100;
        // The default tiles are grass, so flyers may land on the bare map as well as on pads.
        config.LandableTerrainTypes = {"Grass"};
        // 25 hit points a step, every other tick; a flyer worth 80 pays 10.
        padMender.HealAmount = 25;
        padMender.StepInterval = 1;
        // Mending the whole hull costs half the value, 80 * 50 / 100 = 40, and one step of 25 out
        // of 100 points is a quarter of that, 10.
        padMender.ValuePercent = 50;
    }
    // config and padMender are still alive in this body but gone by the time the base destructor
    // runs, which would be too late to release the components that refer to them.
    ~DockTestWorld() { ReleaseWorld(); }
    // A flyer of the first owner, carrying supplies and a hull.
    SimEntity& Flyer(Int3Position at, std::vector<std::unique_ptr<Object>> extra = {}) {
        // Extra parts stay in front of these, and AddFlyer puts the AirMover before them all.
        extra.push_back(std::make_unique<TestSupplies>());
        extra.push_back(std::make_unique<TestHull>());
        extra.push_back(std::make_unique<TestHullGauge>());
        // The value of 80 and the gauge's maximum of 100 are what the mending price in the
        // constructor is worked out from.
        extra.push_back(std::make_unique<TypeValueHolder>(80));
        extra.push_back(std::make_unique<DockTestSight>());
        return AddFlyer(config, at, TurnAngle(0), std::move(extra));
    }
    // A pad with a crew and a hull, standing in the cell.
    SimEntity& Pad(PackedCell cell, int owner = 0, std::string kind = "pad",
                   std::vector<std::unique_ptr<Object>> extra = {}) {
        std::vector<std::unique_ptr<Object>> parts = std::move(extra);
        parts.push_back(std::make_unique<DockTestPlace>(cell, Above(cell, 0)));
        parts.push_back(std::make_unique<LandingReservation>());
        parts.push_back(std::make_unique<TestPadCrew>());
        parts.push_back(std::make_unique<HostMender>(&padMender));
        parts.push_back(std::make_unique<TestHull>());
        // The kind becomes the entity's name. A pad of another kind is not among the default
        // Hosts, so a flyer needs that name added before it counts as a host.
        SimEntity& e = Add(std::move(kind), std::move(parts));
        // Add has already given the pad to the first participant and put it in the world, so
        // another owner takes over only now. The index must be 0 or 1, as the world has two
        // participants.
        e.SetOwner(owners[static_cast<std::size_t>(owner)]);
        // DockTestPlace just answers where it stands, so the pad is entered in the world's index
        // here for searches by cell or box to find it.
        world->AddToIndexes(e, nullptr);
        return e;
    }
    // Builds the record without issuing it; the caller passes it on. The entity must be held by a
    // shared_ptr, as those from Flyer and Pad are.
    CommandRecord Order(std::string_view name, SimEntity& e, CommandTarget target, bool queued = false) const {
        return CommandRecord::CreateWithTarget(std::string(name), e.shared_from_this(), std::move(target), queued);
    }
    // These accessors dereference without a check, so the entity must carry the part: Supplies
    // fits flyers, Crew fits pads, and Hull fits both.
    static TestSupplies& Supplies(const SimEntity& e) { return *e.GetOrDefault<TestSupplies>(); }
    static TestHull& Hull(const SimEntity& e) { return *e.GetOrDefault<TestHull>(); }
    static TestPadCrew& Crew(const SimEntity& e) { return *e.GetOrDefault<TestPadCrew>(); }
    // The class names of the action's unfinished children.
    static std::vector<std::string> Children(const EntityAction& action) {
        // Follows the chain of direct children and does not go down into their own children; an
        // action without a child gives an empty list.
        std::vector<std::string> names;
        for (EntityAction* a = action.ChildAction().get(); a != nullptr; a = a->NextAction().get())
            names.emplace_back(a->Type().Name());
        return names;
    }
    // Shared by every flyer of this world, so a change here concerns them all.
    AirMoverConfig config;
    HostMenderConfig padMender;
};

} // namespace Veltor::Common::Testing

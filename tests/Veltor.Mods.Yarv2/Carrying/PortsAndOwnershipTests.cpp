#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Yarv2/Carrying/OccupantOwnership.h"
#include "Veltor.Mods.Yarv2/Carrying/PortFireAttack.h"
#include "Veltor.Mods.Yarv2/Carrying/PortFireAttackConfig.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Yarv2 {
namespace PortsAndOwnershipTests {

using Testing::CarrierWorld;

TEST(PortFireAttack, PassengersTakeThePortsInTurnAndMoveUpWhenOneLeaves) {
    auto ports = std::make_shared<PortFireAttackConfig>();
    ports->PortOffsets = {Int3Offset(100, 0, 0), Int3Offset(0, 100, 0), Int3Offset(0, 0, 100)};
    ports->EvaluateDefaultConditions();
    CarrierWorld w({ports});
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    PortFireAttack& attack = truck.Get<PortFireAttack>();
    std::vector<SimEntity*> riders;
    for (int i = 0; i < 5; ++i) {
        riders.push_back(&w.Make("rifle", w.viewer, PackedCell(2 + i, 12)));
        attack.AddPassenger(truck, *riders.back());
    }
    SimEntity& outside = w.Make("rifle", w.viewer, PackedCell(10, 12));
    const std::vector<Int3Offset> expected = {ports->PortOffsets[0], ports->PortOffsets[1], ports->PortOffsets[2],
                                              ports->PortOffsets[0], ports->PortOffsets[1]};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(attack.PortOffsetOf(*riders[i]), expected[i]) << i;
    EXPECT_EQ(attack.PortOffsetOf(outside), Int3Offset());
    attack.RemovePassenger(*riders[0]);
    attack.RemovePassenger(outside);
    EXPECT_EQ(attack.PortOffsetOf(*riders[1]), ports->PortOffsets[0]);
    EXPECT_EQ(attack.PortOffsetOf(*riders[0]), Int3Offset());
    EXPECT_TRUE(attack.PassengerArmaments().empty()) << "none of the riders has the armament";
}

TEST(PortFireAttack, OnlyEnabledArmamentsTurnTheirPassengerToTheTarget) {
    auto ports = std::make_shared<PortFireAttackConfig>();
    ports->PassengerArmament = "primary";
    ports->PortOffsets = {Int3Offset(100, 0, 0)};
    ports->EvaluateDefaultConditions();
    auto gun = Common::Testing::MountOf(Common::Testing::HittingWeapon(8), "armed");
    CarrierWorld w({ports}, {gun});
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    SimEntity& armed = w.Make("rifle", w.viewer, PackedCell(2, 12));
    SimEntity& idle = w.Make("rifle", w.viewer, PackedCell(3, 12));
    armed.GrantFlag("armed");
    w.Tick();
    PortFireAttack& attack = truck.Get<PortFireAttack>();
    attack.AddPassenger(truck, armed);
    attack.AddPassenger(truck, idle);
    ASSERT_EQ(attack.PassengerArmaments().size(), 2u);
    const TurnAngle before = idle.Get<Common::FacingMover>().Facing();
    attack.FireWeapons(truck, CommandTarget::Position(Int3Position(6 * 1024 + 512, 10 * 1024 + 512, 0)));
    EXPECT_EQ(idle.Get<Common::FacingMover>().Facing(), before);
    EXPECT_NE(armed.Get<Common::FacingMover>().Facing(), before);
}

TEST(PortFireAttack, ARuleWithoutPortsIsRefused) {
    PortFireAttackConfig config;
    EXPECT_THROW(config.Validate("bunker"), ContentError);
    config.PortOffsets = {Int3Offset()};
    EXPECT_NO_THROW(config.Validate("bunker"));
}

TEST(OccupantOwnership, ABuildingTakesAnOutsiderOwnerAndGoesHomeWithTheLastOneOut) {
    struct Case {
        const char* name;
        bool viewerHome; // else the enemy's
        bool allyEnters; // else the viewer's rifles
        bool switches;
    };
    const Case cases[] = {
        {"an outsider takes it", false, false, true},
        {"its own owner's passenger", true, false, false},
        {"an ally's passenger", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrierWorld w;
        ParticipantObject* home = c.viewerHome ? w.viewer : w.enemy;
        ParticipantObject* riders = c.allyEnters ? w.ally : w.viewer;
        SimEntity& bunker = w.Make("bunker", home, PackedCell(6, 6));
        SimEntity& a = w.Make("rifle", riders, PackedCell(3, 3));
        SimEntity& b = w.Make("rifle", riders, PackedCell(3, 4));
        w.Tick();
        CarrierHold& hold = w.HoldOf(bunker);
        hold.Load(a);
        hold.Load(b);
        EXPECT_EQ(bunker.Owner(), c.switches ? riders : home);
        w.Tick();
        hold.UnloadOne(nullptr);
        EXPECT_EQ(bunker.Owner(), c.switches ? riders : home) << "one is still inside";
        hold.UnloadOne(nullptr);
        EXPECT_EQ(bunker.Owner(), home);
        EXPECT_EQ(bunker.Get<OccupantOwnership>().HomeOwner(), home);
    }
}

TEST(OccupantOwnership, AnotherOwnerChangeInTheFrameOfAnOwnSwitchIsNotTheNewHome) {
    CarrierWorld w;
    SimEntity& bunker = w.Make("bunker", w.enemy, PackedCell(6, 6));
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(3, 3));
    w.Tick();
    w.HoldOf(bunker).Load(rifle);
    bunker.ChangeOwner(w.ally);
    EXPECT_EQ(bunker.Get<OccupantOwnership>().HomeOwner(), w.enemy);
    w.Tick();
    bunker.ChangeOwner(w.ally);
    EXPECT_EQ(bunker.Get<OccupantOwnership>().HomeOwner(), w.ally) << "a later change is";
}

} // namespace PortsAndOwnershipTests
} // namespace Veltor::Yarv2

// The carried entity display of a transport: which passengers get an
// entry, when the transport's screen entry is refreshed, and which local
// offset a passenger is drawn at.

#include "Veltor.Mods.Tesk/Drawing/CarriedEntityDisplay.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Tesk/Drawing/CarriedEntityDisplayConfig.h"

#include "Veltor.Mods.Common/Transport/Cargo/CargoWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Tesk::Testing {
namespace {

// A transport with one passenger of a displayed cargo kind and one of another kind, plus a count
// of the transport's screen refreshes.
struct DisplayWorld {
    // The cargo world takes the display config in its constructor, so display has to be declared
    // above w.
    DisplayWorld() : w({display}) {
        w.heavyConfig->CargoKind = "Vehicle";
        // The hold must accept "Vehicle" too, so that the heavy rider is left out by the display's
        // own types and not by the hold.
        w.holdConfig->AcceptedCargoTypes.insert("Vehicle");
        transport = &w.Make("transport", w.viewer, PackedCell(3, 3));
        shown = &Rider("infantry", 1);
        unshown = &Rider("heavy", 2);
        updates = w.World().EntityUpdated().Add([this](SimEntity& e) {
            // The world's event covers all entities; updates of riders are not counted.
            if (&e == transport) ++refreshes;
        });
    }
    // The handler writes to refreshes, which is destroyed before w, so it is removed while both
    // still exist.
    ~DisplayWorld() { w.World().EntityUpdated().Remove(updates); }
    SimEntity& Rider(const std::string& kind, int32_t x) {
        SimEntity& rider = w.Make(kind, w.viewer, PackedCell(x, 6));
        // A passenger is not in the world while carried, so the new entity is taken out of it at
        // once.
        w.World().RemoveEntity(rider);
        return rider;
    }
    CarriedEntityDisplay& Display() { return transport->Get<CarriedEntityDisplay>(); }
    void Turn(int32_t angle) { transport->Get<Common::FacingMover>().SetFacing(TurnAngle(angle)); }

    std::shared_ptr<CarriedEntityDisplayConfig> display = [] {
        auto c = std::make_shared<CarriedEntityDisplayConfig>();
        c->DisplayTypes = {"Infantry"};
        // Three different X values make it visible which offset was chosen; the middle one has
        // index 1.
        c->LocalOffsets = {Int3Offset(-128, 0, 64), Int3Offset(0, 0, 64), Int3Offset(128, 0, 64)};
        return c;
    }();
    Common::Testing::CargoWorld w;
    SimEntity* transport = nullptr;
    SimEntity* shown = nullptr;
    SimEntity* unshown = nullptr;
    int32_t refreshes = 0;
    int64_t updates = 0;
};

TEST(CarriedEntityDisplay, OnlyShownCargoKindsGetAnEntryAndARefresh) {
    DisplayWorld d;
    // The entry and exit handlers are called directly, without the hold, so this test covers the
    // display's reaction alone.
    d.Display().OnPassengerEntered(*d.transport, *d.unshown);
    EXPECT_TRUE(d.Display().Displayed().empty());
    EXPECT_EQ(d.refreshes, 0);

    d.Display().OnPassengerEntered(*d.transport, *d.shown);
    ASSERT_EQ(d.Display().Displayed().size(), 1u);
    EXPECT_EQ(d.Display().Displayed().begin()->second.Carried, d.shown);
    // Entering records the passenger but does not build its sprites yet.
    EXPECT_FALSE(d.Display().Displayed().begin()->second.Sprites.has_value());
    EXPECT_EQ(d.refreshes, 1);

    d.Display().OnPassengerExited(*d.transport, *d.shown);
    EXPECT_TRUE(d.Display().Displayed().empty());
    EXPECT_EQ(d.refreshes, 2);
}

TEST(CarriedEntityDisplay, TurningRefreshesOnlyWhileSomethingIsShown) {
    DisplayWorld d;
    d.Turn(100);
    d.Display().Tick(*d.transport);
    EXPECT_EQ(d.refreshes, 0);
    // With nothing shown, Tick does not even record the facing, so the turn to 100 is still unseen
    // when a passenger enters.
    EXPECT_EQ(d.Display().LastFacing(), 0);

    d.Display().OnPassengerEntered(*d.transport, *d.shown);
    // Clears the refresh caused by entering, so that the next one can come from the facing alone.
    d.refreshes = 0;
    d.Display().Tick(*d.transport);
    EXPECT_EQ(d.refreshes, 1);
    EXPECT_EQ(d.Display().LastFacing(), 100);
    // The facing was recorded as 100 by the tick before, so an unchanged facing causes no further
    // refresh.
    d.Display().Tick(*d.transport);
    EXPECT_EQ(d.refreshes, 1);
}

TEST(CarriedEntityDisplay, OnePassengerSitsAtTheMiddleOffsetSeveralTakeThemInTurn) {
    DisplayWorld d;
    Common::CargoHold& hold = Common::Testing::CargoWorld::HoldOf(*d.transport);
    hold.Load(*d.shown);
    ASSERT_EQ(hold.PassengerCount(), 1);
    // With a single passenger the index is ignored: three offsets give the middle index 3 / 2 = 1.
    for (int32_t i : {0, 1, 2}) EXPECT_EQ(d.Display().WorldOffsetFor(i), Int3Offset(0, 0, 64));

    hold.Load(d.Rider("infantry", 4));
    EXPECT_EQ(d.Display().WorldOffsetFor(0), Int3Offset(-128, 0, 64));
    EXPECT_EQ(d.Display().WorldOffsetFor(1), Int3Offset(0, 0, 64));
    // Indexes past the end start again: 3 % 3 = 0, the first offset.
    EXPECT_EQ(d.Display().WorldOffsetFor(3), Int3Offset(-128, 0, 64));

    // The offsets turn with the transport.
    d.Turn(256);
    EXPECT_EQ(d.Display().WorldOffsetFor(0), Int3Offset(-128, 0, 64).Rotate(IntRotation::FromYaw(TurnAngle(256))));
}

TEST(CarriedEntityDisplay, NoLocalOffsetsIsARulesError) {
    CarriedEntityDisplayConfig config;
    config.LocalOffsets.clear();
    // The message itself is checked, since it has to name both the entity kind and the field at
    // fault.
    try {
        config.CheckOffsets("apc");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'apc'"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("LocalOffsets"), std::string::npos);
    }
}

} // namespace
} // namespace Veltor::Tesk::Testing

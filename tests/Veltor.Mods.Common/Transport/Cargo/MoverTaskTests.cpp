/*
 * Runs the small deferred tasks of loading, unloading and showing an amount by calling them
 * directly on a world, and checks the text shortening next to them. Hold stands in for a real
 * cargo hold and LoadingEar listens on the carrier, so a test can tell what the task itself did
 * from what a hold would do. The tasks get shared pointers to their entities, which may have
 * changed or been destroyed by the time they run, and the tests cover those cases.
 */
#include "Veltor.Mods.Common/Effects/ShowAmountTask.h"
#include "Veltor.Mods.Common/Transport/Cargo/LoadPassengerTask.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerLoadTarget.h"
#include "Veltor.Mods.Common/Transport/Cargo/UnloadAtCellTask.h"

#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerObserver.h"

#include "../../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace MoverTaskTests {

using Testing::GroundWorld;

// Answers come from the two fields a test sets, whichever passenger is asked about. Load() only
// records the pointer and leaves the passenger in the world, so its removal in the test below must
// be the work of the task.
class Hold : public PassengerLoadTarget {
public:
    const SimEntity* CarrierRecordedFor(const SimEntity&) const override { return recorded; }
    bool CanLoad(const SimEntity&) const override { return room; }
    void Load(SimEntity& passenger) override { loaded.push_back(&passenger); }
    const SimEntity* recorded = nullptr;
    bool room = true;
    std::vector<SimEntity*> loaded;
};

// Sits among the carrier's parts and collects the passengers announced as boarding.
class LoadingEar : public Object, public CargoLoadingNotified {
public:
    void OnPassengerBoarding(SimEntity&, SimEntity& passenger) override { heard.push_back(&passenger); }
    void OnPassengerUnloading(SimEntity&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<LoadingEar>("MoverTaskTestLoadingEar").Interface<CargoLoadingNotified>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<SimEntity*> heard;
};

TEST(LoadPassengerTask, LoadsOnlyForTheCarrierStillRecorded) {
    struct Case {
        const char* what;
        bool recordedIsCarrier, room;
        bool loads;
    };
    // Each refused case breaks one condition only: the second has room but another carrier on
    // record, the third has the right record but no room.
    const Case cases[] = {
        {"boards", true, true, true},
        {"sent to another carrier meanwhile", false, true, false},
        {"no room", true, false, false},
    };
    for (const Case& c : cases) {
        GroundWorld w;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<LoadingEar>());
        SimEntity* carrier = w.Unit(w.ally, PackedCell(2, 2), std::move(parts));
        SimEntity* other = w.Unit(w.ally, PackedCell(4, 4));
        SimEntity* passenger = w.Unit(w.ally, PackedCell(3, 2));
        Hold hold;
        hold.recorded = c.recordedIsCarrier ? carrier : other;
        hold.room = c.room;
        // Called at once, without a tick. The hold goes in as a raw pointer and must outlive the
        // call.
        LoadPassengerTask{passenger->shared_from_this(), carrier->shared_from_this(), &hold}(w.World());
        EXPECT_EQ(hold.loaded.size(), c.loads ? 1u : 0u) << c.what;
        EXPECT_EQ(carrier->GetOrDefault<LoadingEar>()->heard.size(), c.loads ? 1u : 0u) << c.what;
        // A refused passenger must stay in the world; otherwise it would be in neither the world
        // nor a hold.
        EXPECT_EQ(passenger->InWorld(), !c.loads) << c.what;
    }
}

TEST(UnloadAtCellTask, PutsThePassengerBackAtItsPlaceUnlessDestroyed) {
    GroundWorld w;
    SimEntity* passenger = w.Unit(w.ally, PackedCell(2, 2));
    w.World().RemoveEntity(*passenger);
    // This is (5420, 3584), off the centre of cell (5, 3) at x = 5632, so the check on the
    // position below fails if the task snaps to the centre.
    const Int3Position at(5 * 1024 + 300, 3 * 1024 + 512, 0);
    UnloadAtCellTask{passenger->shared_from_this(), PackedCell(5, 3), 0, at}(w.World());
    EXPECT_TRUE(passenger->InWorld());
    EXPECT_EQ(passenger->Location(), PackedCell(5, 3));
    EXPECT_EQ(passenger->CenterPosition(), at);

    SimEntity* gone = w.Unit(w.ally, PackedCell(4, 4));
    gone->Destroy();
    // The test lets one tick pass after Destroy() and then makes sure the entity is destroyed and
    // out of the world, so that the last check can only concern the task.
    w.Tick();
    ASSERT_TRUE(gone->Destroyed());
    ASSERT_FALSE(gone->InWorld());
    UnloadAtCellTask{gone->shared_from_this(), PackedCell(5, 5), 0, at}(w.World());
    EXPECT_FALSE(gone->InWorld());
}

TEST(ShowAmountTask, ShowsTheSignedAmountForThirtyTicks) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.ally, PackedCell(2, 2));
    const size_t before = w.World().Effects().size();
    ShowAmountTask{unit->shared_from_this(), -75}(w.World());
    // The effect is in the list right after the call, with no tick between, so its full thirty
    // ticks are still left.
    ASSERT_EQ(w.World().Effects().size(), before + 1);
    const auto* text = dynamic_cast<const FloatingTextEffect*>(w.World().Effects().back().get());
    ASSERT_NE(text, nullptr);
    // The sign stands before the currency mark, not between it and the digits.
    EXPECT_EQ(text->Text(), "-$75");
    EXPECT_EQ(text->TicksLeft(), 30);
    EXPECT_EQ(text->Position(), unit->CenterPosition());
    EXPECT_EQ(text->Colour(), w.ally->Colour());
}

// Every byte is one pixel wide.
class ByteWide final : public TextFace {
public:
    Int2Pair Measure(std::string_view text) const override { return {static_cast<int32_t>(text.size()), 8}; }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
};

TEST(TextWidthTruncation, ShortensWithAnEllipsisAndKeepsAtLeastOnePixel) {
    const ByteWide font;
    struct Case {
        std::string_view text;
        int32_t width;
        std::string_view cut, atLeastOne;
    };
    // At width 7 four letters and the ellipsis fit, 4 + 3 = 7; at width 4 one letter does, 1 + 3 =
    // 4. For the last accented word, "t..." measures 4 and fits in 5, while keeping the two-byte
    // character as well would need 6.
    const Case cases[] = {
        {"harvester", 20, "harvester", "harvester"},
        {"harvester", 7, "harv...", "harv..."},
        {"harvester", 4, "h...", "h..."},
        // Below four units the result stays, fitting or not.
        {"harvester", 1, "...", "..."},
        {"harvester", 0, "...", "..."},
        {"harvester", -3, "...", "..."},
        // "\xC3\xA9" is one character of two bytes: it is never split.
        {"t\xC3\xA9te", 4, "...", "..."},
        {"t\xC3\xA9tes", 5, "t...", "t..."},
        {"", 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncateTextToWidth(c.text, c.width, font), c.cut) << c.text << " " << c.width;
        // Widths of zero and below give the same result as a width of one, and an empty text stays
        // empty.
        EXPECT_EQ(TruncateToWidthAtLeastOne(c.text, c.width, font), c.atLeastOne) << c.text << " " << c.width;
    }
}

} // namespace MoverTaskTests
} // namespace Veltor::Common

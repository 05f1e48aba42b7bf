/*
 * Exercises a box that units collect by crushing it: where it may be placed, which effect a roll
 * picks, and how it ends by collection, by lifetime or on landing. Apart from the roll arithmetic,
 * the tests build a BoxWorld, whose constructor fills in the configs and descriptors before it
 * starts the world. Box then creates the entity, and a test drives its PickupBox directly or ticks
 * the world. Results are read from the box's own state, the recorded texts and two counters on the
 * world entity, which catch up at the tick.
 */
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/CrushingMoverConfig.h"
#include "Veltor.Mods.Common/Movement/FallRateSettings.h"
#include "Veltor.Mods.Common/Pickups/CrateSpawner.h"
#include "Veltor.Mods.Common/Pickups/PickupBox.h"
#include "Veltor.Mods.Common/Pickups/PickupBoxConfig.h"
#include "Veltor.Mods.Common/Pickups/PickupBoxCounter.h"
#include "Veltor.Mods.Common/Pickups/PickupEffectConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"

#include "PickupFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PickupBoxTests {

using namespace Testing;

// A unit whose mover crushes the given classes.
class Crusher final : public MadeBy, public CrushingMoverConfig {
public:
    // The spot is at 2560 = 2 * 1024 + 512, the centre of cell (2, 2), where these tests put their
    // boxes.
    explicit Crusher(CrushClassSet classes)
        : MadeBy([] { return std::make_unique<Spot>(Int3Position(2560, 2560, 0)); }), classes_(classes) {}
    CrushClassSet CrushClasses() const override { return classes_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Crusher>("PickupTestCrusher").Base<MadeBy>().Interface<CrushingMoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    CrushClassSet classes_;
};

const CrushClassSet BoxClass{PickupBoxConfig::DefaultCrushClass};

// A box descriptor with effects of the shares (their texts "0", "1" ...),
// a crushing tank, a plain walker; Grass everywhere but Rock at (3, 3).
struct BoxWorld : PickupWorld {
    explicit BoxWorld(std::vector<int32_t> shares, int32_t lifetime = 0, bool falls = false) {
        config->AllowedTerrain = {"Grass"};
        config->LifetimeTicks = lifetime;
        std::vector<std::shared_ptr<ComponentConfig>> parts = {config};
        // One effect per share in the same order, so the text shown after a collection names the
        // index that was drawn.
        for (size_t i = 0; i < shares.size(); ++i) {
            auto effect = std::make_shared<PickupEffectConfig>();
            effect->DrawWeight = shares[i];
            effect->Text = std::to_string(i);
            parts.push_back(effect);
        }
        if (falls) parts.push_back(std::make_shared<FallRateSettings>());
        AddDescriptor("box", std::move(parts));
        AddDescriptor("tank", {std::make_shared<Crusher>(BoxClass)});
        AddDescriptor("walker", {std::make_shared<Crusher>(CrushClassSet{"other"})});
        worldParts.push_back([] { return std::make_unique<PickupBoxCounter>(); });
        crates->OptionEnabled = false; // counts boxes, drops none
        worldRuleConfigs.push_back(crates);
        // Descriptors, world parts and rule configs have to be in place by now; the terrain and
        // the mask need a running world and follow.
        Begin();
        World().Map()->CustomTerrain().Set(PackedCell(3, 3), uint8_t{1});
        World().IncludeInAllParticipantsMask(7);
    }
    // With addToWorld false the caller adds the box itself and can change it first. The handle
    // goes into kept, so a test can still ask a disposed box for its state.
    SimEntity* Box(PackedCell cell, bool addToWorld = true) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(cell));
        auto e = World().CreateEntity(addToWorld, "box", inits);
        kept.push_back(e);
        return e.get();
    }
    int32_t Count() { return World().WorldEntity()->Get<PickupBoxCounter>().BoxCount; }
    int32_t CratesPresent() { return World().WorldEntity()->Get<CrateSpawner>().CratesPresent(); }
    std::shared_ptr<PickupBoxConfig> config = std::make_shared<PickupBoxConfig>();
    std::shared_ptr<CrateSpawnerConfig> crates = std::make_shared<CrateSpawnerConfig>();
};

TEST(PickupBoxConfig, LoadsItsFieldsAndPlacesOnlyOnAllowedFreeTerrain) {
    PickupBoxConfig loaded;
    for (const TextEntry& entry :
         ParseTextString("Box:\n\tAllowedTerrain: Grass\n\tCrushClass: crate\n\tLifetimeTicks: 300\n", "test", true))
        TypedObjectLoader::LoadFieldsFromTextNode(loaded, entry.Node());
    EXPECT_EQ(loaded.AllowedTerrain, std::set<std::string>{"Grass"});
    EXPECT_EQ(loaded.CrushClass, "crate");
    EXPECT_EQ(loaded.LifetimeTicks, 300);

    BoxWorld w({});
    SimEntity* walker = w.At("walker", Int3Position(5 * 1024 + 512, 5 * 1024 + 512, 0));
    PickupBoxConfig none;
    struct Case {
        const PickupBoxConfig* Config;
        PackedCell Cell;
        const SimEntity* Ignore;
        int32_t Level;
        // 255 means that the box cannot go there, and CanEnterCell must be false for exactly those
        // cases. An occupant does not matter at level 0, refuses the box at level 1, and is passed
        // over at level 2 when it is the ignored entity.
        CellSlot Slot;
    };
    const Case cases[] = {
        {w.config.get(), PackedCell(4, 4), nullptr, 1, 0},     // free grass
        {w.config.get(), PackedCell(3, 3), nullptr, 0, 255},   // rock
        {w.config.get(), PackedCell(5, 5), nullptr, 0, 0},     // occupied, level 0
        {w.config.get(), PackedCell(5, 5), nullptr, 1, 255},   // occupied, level 1
        {w.config.get(), PackedCell(5, 5), walker, 2, 0},      // occupied by the ignored entity
        {w.config.get(), PackedCell(40, 40), nullptr, 0, 255}, // off the map
        {&none, PackedCell(4, 4), nullptr, 0, 255},            // nothing allowed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Config->AvailableSlot(w.World(), c.Cell, c.Ignore, c.Level), c.Slot)
            << c.Cell.X() << "," << c.Cell.Y() << " level " << c.Level;
        EXPECT_EQ(c.Config->CanEnterCell(w.World(), c.Cell, c.Ignore, c.Level), c.Slot != 255);
    }
}

TEST(PickupBox, TheRollPicksTheShareItFallsIn) {
    struct Case {
        std::vector<int32_t> Shares;
        int32_t Roll, Picked;
    };
    // Shares are laid end to end: with {10, 10} rolls 0 to 9 pick index 0 and 10 to 19 pick index
    // 1. A negative share takes up no room, so {-5, 10} gives roll 0 to index 1, and -1 means that
    // nothing could be picked.
    const Case cases[] = {
        {{10, 0}, 0, 0},   {{10, 0}, 9, 0}, {{10, 10}, 9, 0}, {{10, 10}, 10, 1},
        {{10, 10}, 19, 1}, {{0, 0}, 0, -1}, {{-5, 10}, 0, 1}, {{0, 3, 0}, 2, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(PickupBox::PickByRoll(c.Shares, c.Roll), c.Picked) << c.Roll;
    // The -20 counts as 0, giving 10 + 5 = 15, and the next sum stops at the largest int32_t
    // instead of wrapping.
    EXPECT_EQ(PickupBox::TotalShare({10, -20, 5}), 15);
    EXPECT_EQ(PickupBox::TotalShare({std::numeric_limits<int32_t>::max(), 10}), std::numeric_limits<int32_t>::max());
}

TEST(PickupBox, ACrusherOfItsClassCollectsItOnceAndRunsOneEffect) {
    // Index 1 has share 0, so whatever the roll is, the effect with text "0" runs.
    BoxWorld w({10, 0});
    SimEntity* box = w.Box(PackedCell(2, 2));
    SimEntity* tank = w.At("tank", Int3Position(2560, 2560, 0), w.enemy);
    SimEntity* other = w.At("tank", Int3Position(2560, 2560, 0), w.viewer);
    auto& pickup = box->Get<PickupBox>();
    EXPECT_EQ(box->Location(), PackedCell(2, 2));
    EXPECT_EQ(pickup.CrushableMask(*box, BoxClass), 7u);
    EXPECT_EQ(pickup.CrushableMask(*box, CrushClassSet{"other"}), 0u);
    EXPECT_FALSE(pickup.CanBeCrushedBy(*box, *tank, CrushClassSet{"other"}));

    pickup.OnCrush(*box, *tank, CrushClassSet{"other"});
    EXPECT_FALSE(box->Disposed());
    pickup.OnCrush(*box, *tank, BoxClass);
    // The second crush comes before any tick and must change nothing: the single "0" in the
    // notices shows that one effect ran.
    pickup.OnCrush(*box, *other, BoxClass);
    EXPECT_TRUE(box->Disposed());
    EXPECT_TRUE(pickup.Collected());
    EXPECT_EQ(w.notices->shown, std::vector<std::string>{"0"});
    // The box is already disposed, but both counters still hold it until the tick removes it from
    // the world.
    EXPECT_EQ(w.Count(), 1);
    EXPECT_EQ(w.CratesPresent(), 1);
    w.World().Tick();
    EXPECT_EQ(w.Count(), 0);
    EXPECT_EQ(w.CratesPresent(), 0);
}

TEST(PickupBox, AllSharesZeroDestroysTheBoxWithoutADraw) {
    BoxWorld w({0, 0});
    SimEntity* box = w.Box(PackedCell(2, 2));
    SimEntity* tank = w.At("tank", Int3Position(2560, 2560, 0), w.enemy);
    // Read after the setup, so that draws made while building the world do not count.
    const int32_t draws = w.World().SharedRandom().TotalCount();
    box->Get<PickupBox>().Collect(*tank);
    EXPECT_TRUE(box->Disposed());
    EXPECT_TRUE(w.notices->shown.empty());
    EXPECT_EQ(w.World().SharedRandom().TotalCount(), draws);
}

TEST(PickupBox, ALifetimeOfThreeLeavesAfterTheSecondTickAndEndsOnTheThird) {
    BoxWorld w({10}, 3);
    SimEntity* box = w.Box(PackedCell(2, 2));
    auto& pickup = box->Get<PickupBox>();
    std::vector<bool> leaving, gone;
    for (int32_t i = 0; i < 3; ++i) {
        // Ticks the part alone, one lifetime step per pass. Step 2 of 3 reports the cell as being
        // left while the box still exists; step 3 disposes of it, and a disposed box no longer
        // reports leaving.
        pickup.Tick(*box);
        leaving.push_back(pickup.IsLeavingCell(PackedCell(2, 2)));
        gone.push_back(box->Disposed());
    }
    EXPECT_EQ(leaving, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(gone, (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(pickup.IsLeavingCell(PackedCell(2, 3)));
}

TEST(PickupBox, LandingIsCollectedByACrusherThereLostAmongOthersAndKeptAlone) {
    struct Case {
        const char* Standing; // "" nobody
        bool Kept, Collected;
    };
    const Case cases[] = {{"", true, false}, {"walker", false, false}, {"tank", false, true}};
    for (const Case& c : cases) {
        BoxWorld w({10}, 0, true);
        if (*c.Standing != 0) w.At(c.Standing, Int3Position(2560, 2560, 0), w.enemy);
        // Created outside the world, raised by 100 and then added, so that it enters above the
        // ground and has to fall. Whoever stands in the cell is placed earlier.
        SimEntity* box = w.Box(PackedCell(2, 2), false);
        auto& pickup = box->Get<PickupBox>();
        pickup.SetCenterPosition(*box, box->CenterPosition() + Int3Offset(0, 0, 100));
        w.World().AddEntity(*box);
        // The limit of 12 ticks ends the loop for a box that never becomes idle, and the check
        // below then fails.
        for (int32_t i = 0; i < 12 && !box->IsIdle(); ++i) w.World().Tick();
        EXPECT_TRUE(box->IsIdle()) << c.Standing;
        EXPECT_EQ(box->Disposed(), !c.Kept) << c.Standing;
        EXPECT_EQ(pickup.Collected(), c.Collected) << c.Standing;
        EXPECT_EQ(w.notices->shown.size(), c.Collected ? 1u : 0u) << c.Standing;
        if (c.Kept) {
            EXPECT_EQ(box->CenterPosition(), w.World().Map()->CellCentre(PackedCell(2, 2)));
        }
    }
}

} // namespace PickupBoxTests
} // namespace Veltor::Common

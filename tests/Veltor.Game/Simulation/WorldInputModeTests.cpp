/*
 * Checks how a world takes its default input mode from a manifest, swaps modes, ticks them and
 * decides when a replaced one may be destroyed. Most tests write a manifest in memory, create an
 * ObjectCreator over the fixture's registry and call UseDefaultInputMode before anything else,
 * since resetting needs a default to return to. Direct changes to the mode run inside
 * UnsyncedRegion::Run, because the world refuses them within the simulation step. Deactivations
 * are gathered in one list shared by the tests, while destruction is counted through a pointer
 * given to the mode.
 */
#include "Veltor.Game/Simulation/WorldInputMode.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::InputModeTest {
namespace WorldInputModeTests {

// Global because modes created by type name get no constructor arguments through which a test
// could pass a list. The fixture clears it for each test.
std::vector<std::string> deactivated;

class Pointer : public Object, public WorldInputMode {
public:
    // Type is virtual, so a Placing logs its own name, while Counted, which does not override it,
    // logs "Pointer".
    void Deactivate(SimulationWorld&) override { deactivated.push_back(Type().Name()); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Pointer>("Pointer").Interface<WorldInputMode>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Not registered below, so a manifest could not name it here; the tests use it directly as a C++
// type.
class Placing : public Pointer {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Placing>("Placing").Base<Pointer>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Registered and creatable but without the input mode interface, so finding and creating it
// succeeds and the conversion to a mode is what fails.
class NotAMode : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NotAMode>("NotAMode").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void RegisterModes(TypeRegistry& r) {
    r.Add<Pointer>();
    r.Add<NotAMode>();
}

struct WorldInputModeTest : ::testing::Test {
    WorldInputModeTest() {
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterModes);
        deactivated.clear();
    }
    std::unique_ptr<ContentManifest> Manifest(std::string_view mode) {
        std::string text = "Packages: Default\nContextObject: Rules\n";
        // Without a mode the whole line is left out, which tests a missing key and not one with an
        // empty value.
        if (!mode.empty()) text += "DefaultInputMode: " + std::string(mode) + "\n";
        return std::make_unique<ContentManifest>("p", Testing::Package("pkg", {{"manifest.yaml", text}}),
                                                 "manifest.yaml");
    }
    // Declared before the world, so it is still there while the world and its modes are destroyed.
    TypeRegistry registry;
    SimulationWorld world;
};

// Counts its own destruction, so a test sees when the world let it go.
class Counted : public Pointer {
public:
    explicit Counted(int* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++*destroyed_; }

private:
    // Must outlive the mode. The tests point it at a local and return to the default mode before
    // that local ends.
    int* destroyed_;
};

TEST_F(WorldInputModeTest, AReplacedModeLivesUntilTheLastHoldEnds) {
    auto manifest = Manifest("Pointer");
    ObjectCreator creator(*manifest, registry);
    world.UseDefaultInputMode(*manifest, creator);
    int destroyed = 0;
    UnsyncedRegion::Run(false, &world, [&] {
        world.SetInputMode(std::make_unique<Counted>(&destroyed));
        {
            SimulationWorld::InputModeHold outer(world);
            {
                SimulationWorld::InputModeHold inner(world);
                // With a hold open, a replaced mode is set aside instead of destroyed, so code
                // still running in it may go on using its members.
                world.ResetInputMode(); // as a mode ending itself in its own call
                world.SetInputMode(std::make_unique<Counted>(&destroyed));
                world.ResetInputMode();
            }
            EXPECT_EQ(destroyed, 0) << "the outer hold still lives";
            // Three modes were replaced under the holds: the first Counted, the default that
            // followed it, and the second Counted. Ending the inner hold released none of them.
            EXPECT_EQ(world.HeldReplacedInputModes(), 3u);
        }
        // Only the two Counted modes add to this number; the default mode released with them is
        // not counted.
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(world.HeldReplacedInputModes(), 0u);
        world.SetInputMode(std::make_unique<Counted>(&destroyed));
        world.ResetInputMode();
        EXPECT_EQ(destroyed, 3) << "without a hold the replaced mode goes at once";
    });
}

// Ends itself on its second tick, and looks at itself after that, as a mode
// whose work is done may.
class EndsOnSecondTick : public Counted {
public:
    using Counted::Counted;
    void Tick(SimulationWorld& world) override {
        // On the second tick the mode replaces itself and then still reads its own member on the
        // next line. That works only because the world keeps it until the tick has returned.
        if (++ticks == 2) world.ResetInputMode();
        lastTicks = ticks;
    }
    int ticks = 0;
    // Static, so the test can read it after the mode itself is gone.
    static inline int lastTicks = 0;
};

TEST_F(WorldInputModeTest, TickingTheModeRunsOutsideTheStepAndAModeMayEndItselfThere) {
    world.TickInputMode(); // no mode: nothing
    auto manifest = Manifest("Pointer");
    ObjectCreator creator(*manifest, registry);
    world.UseDefaultInputMode(*manifest, creator);
    world.TickInputMode(); // the default mode's tick does nothing
    int destroyed = 0;
    // The region covers just the change of mode. The ticks below run without one, and the mode can
    // still reset itself, because TickInputMode provides that state on its own.
    UnsyncedRegion::Run(false, &world, [&] { world.SetInputMode(std::make_unique<EndsOnSecondTick>(&destroyed)); });
    world.TickInputMode();
    EXPECT_EQ(EndsOnSecondTick::lastTicks, 1);
    EXPECT_EQ(destroyed, 0);
    world.TickInputMode();
    EXPECT_EQ(EndsOnSecondTick::lastTicks, 2) << "its tick ran to the end";
    EXPECT_EQ(destroyed, 1) << "and the mode went once the tick was over";
    // The reset put the manifest's default back, recognised by the address of its type
    // description.
    EXPECT_EQ(&world.InputMode()->Type(), &Pointer::StaticType());
    EXPECT_EQ(world.HeldReplacedInputModes(), 0u);
}

TEST_F(WorldInputModeTest, TheManifestNamesTheDefaultModeAndChangesComeFromOutsideTheStep) {
    auto manifest = Manifest("Pointer");
    ObjectCreator creator(*manifest, registry);
    world.UseDefaultInputMode(*manifest, creator);
    ASSERT_NE(world.InputMode(), nullptr);
    EXPECT_EQ(&world.InputMode()->Type(), &Pointer::StaticType());
    // There was no mode before the default, so nothing had to be deactivated.
    EXPECT_TRUE(deactivated.empty());

    EXPECT_THROW(world.SetInputMode(std::make_unique<Placing>()), InvalidOperationError); // inside the step
    UnsyncedRegion::Run(false, &world, [&] {
        // Refused before the current mode is touched: the list checked below holds one "Pointer",
        // which comes from the toggle.
        EXPECT_THROW(world.SetInputMode(std::make_unique<NotAMode>()), InvalidCastError);
        // True means the mode is now on; toggling the same type again turns it off, returns false
        // and restores the default.
        EXPECT_TRUE(world.ToggleInputMode<Placing>());
        EXPECT_EQ(deactivated, (std::vector<std::string>{"Pointer"}));
        EXPECT_FALSE(world.ToggleInputMode<Placing>()); // back to the default
        EXPECT_EQ(&world.InputMode()->Type(), &Pointer::StaticType());
    });
    EXPECT_EQ(deactivated, (std::vector<std::string>{"Pointer", "Placing"}));
    world.Dispose();
    // The last entry was "Placing", so this one shows that disposing of the world deactivates the
    // mode still in use.
    EXPECT_EQ(deactivated.back(), "Pointer");
}

TEST_F(WorldInputModeTest, AMissingUnknownOrWrongDefaultModeIsRefused) {
    auto none = Manifest("");
    ObjectCreator noneCreator(*none, registry);
    EXPECT_THROW(world.UseDefaultInputMode(*none, noneCreator), InvalidOperationError);

    auto unknown = Manifest("Lasso");
    ObjectCreator unknownCreator(*unknown, registry);
    // Caught by hand because the message matters too: it has to name the mode that could not be
    // found.
    try {
        world.UseDefaultInputMode(*unknown, unknownCreator);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'Lasso'"), std::string::npos);
    }

    auto wrong = Manifest("NotAMode");
    ObjectCreator wrongCreator(*wrong, registry);
    EXPECT_THROW(world.UseDefaultInputMode(*wrong, wrongCreator), InvalidCastError);
    // None of the three failed attempts left a mode behind, and with no default known a reset has
    // nothing to return to. Its error passes out through the region.
    EXPECT_EQ(world.InputMode(), nullptr);
    EXPECT_THROW(UnsyncedRegion::Run(false, &world, [&] { world.ResetInputMode(); }), InvalidOperationError);
}

} // namespace WorldInputModeTests
} // namespace Veltor::InputModeTest

/*
 * Checks the lines, rings and floating texts that a combat overlay shows for one unit.
 * OverlayScene builds a unit from given parts and turns each drawn pass into plain Line values,
 * which tests compare with expected lists. DamageScene reports damage to a unit and collects the
 * texts that appear after a tick. Both hold a flag that the world's geometry switch reads through
 * a pointer, so a test can turn the overlay off while the world runs. Each scene is a world of its
 * own.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatDebugDisplay.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatDebugDisplayConfig.h"

#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitterConfig.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/DrawItems/MarkerItem.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "../../Combat/AttackWorld.h"
#include "CombatGeometryParts.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CombatDebugDisplayTests {

using namespace Testing;

// The height is not zero, so a line that ignored the unit's height would not match.
const Int3Position UnitAt(2560, 2560, 100);

// Gives each barrel a yaw of zero, so the two lists have the same length and all barrels point
// along the body. An empty flag name leaves the mount enabled.
std::shared_ptr<WeaponMountConfig> Barrels(std::vector<Int3Offset> offsets, const std::string& enabledBy = "") {
    auto mount = MountOf(HittingWeapon(3), enabledBy);
    mount->BarrelOffsets = offsets;
    mount->BarrelYaws.assign(offsets.size(), TurnAngle(0));
    return mount;
}

// Fills three lists side by side, one entry in each per port, and builds the loopholes only when
// all three are complete. Every port sits 100 ahead of the body's centre.
std::shared_ptr<LoopholeAttackComponentConfig> Ports(std::vector<std::pair<int32_t, int32_t>> yawsAndArcs) {
    auto config = std::make_shared<LoopholeAttackComponentConfig>();
    for (const auto& [yaw, arc] : yawsAndArcs) {
        config->LoopholeOffsets.push_back(Int3Offset(100, 0, 0));
        config->LoopholeYaws.push_back(TurnAngle(yaw));
        config->LoopholeArcs.push_back(TurnAngle(arc));
    }
    config->BuildLoopholes();
    return config;
}

// Without a flag name there is no condition. With one, the defaults are evaluated at once, so a
// component waiting for a flag that nobody grants, such as "never", starts disabled.
std::shared_ptr<FireAtConfig> Attack(const std::string& enabledBy = "") {
    auto config = std::make_shared<FireAtConfig>();
    if (!enabledBy.empty()) {
        config->Condition = std::make_shared<FlagExpression>(enabledBy);
        config->EvaluateDefaultConditions();
    }
    return config;
}

struct Line {
    Int3Position from;
    Int3Position to;
    uint32_t colour;
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print readable lines. The stream would stay in hexadecimal, so it is
// set back to decimal at the end.
std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << "(" << l.from.X << "," << l.from.Y << "," << l.from.Z << ")->(" << l.to.X << "," << l.to.Y << ","
               << l.to.Z << ") " << std::hex << l.colour << std::dec;
}

// A unit with the overlay and the parts given, in a world whose combat
// geometry switch is on.
struct OverlayScene {
    // The parts keep the order given, and the overlay and a fixed facing of zero come after them.
    // Kinds and world parts have to be added before Start.
    explicit OverlayScene(std::vector<std::shared_ptr<ComponentConfig>> parts) {
        parts.push_back(std::make_shared<CombatDebugDisplayConfig>());
        parts.push_back(Made([] { return std::make_unique<TestFacing>(TurnAngle(0)); }));
        AddArmedKind(w, "unit", UnitAt, std::move(parts), 0);
        w.worldParts.push_back([this] { return std::make_unique<GeometrySwitch>(&on); });
        w.Start();
        unit = w.Described("unit", w.viewer);
    }
    // Builds one pass and checks what all its lines share: one colour from end to end and a width
    // of 1. Only usable for scenes without emitters, since any item that is not a line counts as a
    // failure.
    std::vector<Line> Lines() {
        std::vector<Line> lines;
        for (const RenderablePtr& item : unit->Get<CombatDebugDisplay>().RenderDebug(*unit, nullptr)->Items()) {
            const auto* line = dynamic_cast<const GradientLineItem*>(item.get());
            EXPECT_NE(line, nullptr);
            // The expectation above does not stop the test, so this keeps a null pointer from
            // being used.
            if (line == nullptr) continue;
            EXPECT_EQ(line->StartColour(), line->EndColour());
            EXPECT_EQ(line->Width(), 1.0f);
            lines.push_back({line->Position(), line->End(), line->StartColour().Argb});
        }
        return lines;
    }

    // Declared before the world, so the switch's pointer to it stays valid until the world is
    // gone.
    bool on = true;
    RulesWorld w;
    SimEntity* unit = nullptr;
};

// Height and state are captured by value because the blocker is only made when the unit is
// created.
std::shared_ptr<ComponentConfig> BlockerOf(int32_t height, bool enabled) {
    return Made([height, enabled] { return std::make_unique<HeightBlocker>(height, enabled); });
}

constexpr uint32_t Orange = 0xFFFFA500u;
constexpr uint32_t White = 0xFFFFFFFFu;

// In the last case 2000 is the largest but is disabled, and 800 stands neither first nor last
// among the enabled ones, so taking the first, the last or the overall largest would fail.
TEST(CombatDebugDisplayTests, TheBlockingHeightLineGoesToTheLargestEnabledHeight) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, bool>> blockers;
        int32_t height; // -1: no line
    };
    const std::vector<Case> cases = {
        {"no blocker", {}, -1},
        {"all disabled", {{500, false}, {900, false}}, -1},
        {"one", {{700, true}}, 700},
        {"the largest enabled", {{300, true}, {2000, false}, {800, true}, {500, true}}, 800},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<ComponentConfig>> parts;
        for (const auto& [height, enabled] : c.blockers) parts.push_back(BlockerOf(height, enabled));
        OverlayScene scene(std::move(parts));
        const std::vector<Line> lines = scene.Lines();
        if (c.height < 0) {
            EXPECT_TRUE(lines.empty()) << c.name;
            continue;
        }
        // Stops here on a wrong count, because the next check reads the first line.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        // The line goes straight up from the unit's position by the blocker's height.
        EXPECT_EQ(lines[0], (Line{UnitAt, UnitAt + Int3Offset(0, 0, c.height), Orange})) << c.name;
    }
}

// The colours tell the sources apart: one orange line for the blocker, three lines for each shape
// with the shape's number in the colour, and a white one for the barrel. That makes 1 + 3 + 3 + 1
// = 8.
TEST(CombatDebugDisplayTests, APassFollowsTheBlockerTheHitShapesAndTheAttackComponentsInOrder) {
    OverlayScene scene({BlockerOf(400, true), Made([] { return std::make_unique<DebugShape>(1); }),
                        Made([] { return std::make_unique<DebugShape>(2); }), Barrels({Int3Offset(100, 50, 0)}),
                        Attack()});
    const std::vector<Line> lines = scene.Lines();
    ASSERT_EQ(lines.size(), 8u);
    std::vector<uint32_t> colours;
    for (const Line& l : lines) colours.push_back(l.colour);
    EXPECT_EQ(colours, (std::vector<uint32_t>{Orange, 0xFF000100u, 0xFF000101u, 0xFF000101u, 0xFF000200u, 0xFF000201u,
                                              0xFF000201u, White}));
}

// Each line starts at its barrel and runs 224 forward, so a barrel at 100 ends at 324 and one at
// -20 ends at 204. The mount and the attack component that wait for "never" add nothing.
TEST(CombatDebugDisplayTests, EachBarrelOfAnEnabledMountOfAnEnabledComponentGivesALine) {
    OverlayScene scene({Barrels({Int3Offset(100, 50, 0), Int3Offset(100, -50, 0), Int3Offset(0, 0, 30)}),
                        Barrels({Int3Offset(10, 0, 0)}, "never"), Barrels({Int3Offset(-20, 0, 0)}), Attack(),
                        Attack("never")});
    const std::vector<Line> lines = scene.Lines();
    const std::vector<Line> expected = {
        {UnitAt + Int3Offset(100, 50, 0), UnitAt + Int3Offset(324, 50, 0), White},
        {UnitAt + Int3Offset(100, -50, 0), UnitAt + Int3Offset(324, -50, 0), White},
        {UnitAt + Int3Offset(0, 0, 30), UnitAt + Int3Offset(224, 0, 30), White},
        {UnitAt + Int3Offset(-20, 0, 0), UnitAt + Int3Offset(204, 0, 0), White},
    };
    EXPECT_EQ(lines, expected);
}

// Each port gives two lines, one per edge of its arc, and the barrel at 10 must not show up among
// them.
TEST(CombatDebugDisplayTests, ALoopholeComponentDrawsItsArcEdgesAndNoBarrels) {
    // Straight ahead with no arc: two identical lines along the body.
    OverlayScene straight({Barrels({Int3Offset(10, 0, 0)}), Ports({{0, 0}})});
    const Line ahead{UnitAt + Int3Offset(100, 0, 0), UnitAt + Int3Offset(324, 0, 0), White};
    EXPECT_EQ(straight.Lines(), (std::vector<Line>{ahead, ahead}));

    // Edges at yaw + arc first, then yaw - arc, each as long as the line.
    OverlayScene quarter({Ports({{256, 0}})});
    OverlayScene backQuarter({Ports({{768, 0}})});
    // An arc of 256 around yaw 0 has its edges at 256 and -256, which is 768 on the circle of
    // 1024. The two scenes above draw exactly those directions with no arc, so they serve as the
    // expected values.
    OverlayScene arc({Barrels({Int3Offset(10, 0, 0)}), Ports({{0, 256}, {0, 0}})});
    const std::vector<Line> edges = arc.Lines();
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges[0], quarter.Lines()[0]);
    EXPECT_EQ(edges[1], backQuarter.Lines()[0]);
    EXPECT_EQ(edges[2], ahead);
    EXPECT_EQ(edges[3], ahead);
    const Int3Offset side = edges[0].to - edges[0].from;
    // Rotation works in whole numbers and may shorten the line a little, so 222 to 224 is
    // accepted.
    EXPECT_LE(side.Length(), 224);
    EXPECT_GE(side.Length(), 222);
}

// The scene normally shows two lines, one for the blocker and one for the barrel. Each condition
// alone has to hide both.
TEST(CombatDebugDisplayTests, NothingIsShownWhileTheSwitchIsOffOrTheViewerCannotSeeTheEntity) {
    OverlayScene scene({BlockerOf(400, true), Barrels({Int3Offset(1, 0, 0)}), Attack()});
    EXPECT_EQ(scene.Lines().size(), 2u);
    scene.on = false;
    EXPECT_TRUE(scene.Lines().empty());
    // Switched on again, so that the next empty result can only come from visibility.
    scene.on = true;
    scene.w.World().SetViewingParticipant(scene.w.enemy);
    scene.unit->GetOrDefault<Spot>()->visible = false;
    EXPECT_TRUE(scene.Lines().empty());
    // EntityItems builds the items without asking the switch or the viewer; those checks belong to
    // RenderDebug.
    EXPECT_EQ(scene.unit->Get<CombatDebugDisplay>().EntityItems(*scene.unit, nullptr)->Items().size(), 2u);
}

// The first enumerator is the object itself and a later one is a new object, so a pass that was
// ended early does not affect the next. The full pass has three shape lines and one barrel line.
TEST(CombatDebugDisplayTests, EachPassIsBuiltAfreshAndStoppingEarlyIsFine) {
    OverlayScene scene(
        {Made([] { return std::make_unique<DebugShape>(1); }), Barrels({Int3Offset(1, 0, 0)}), Attack()});
    std::shared_ptr<DrawItemProducer> items = scene.unit->Get<CombatDebugDisplay>().EntityItems(*scene.unit, nullptr);
    std::shared_ptr<DrawItemProducer> first = items->GetEnumerator();
    EXPECT_EQ(first.get(), items.get());
    ASSERT_TRUE(first->MoveNext());
    ASSERT_TRUE(first->MoveNext());
    first->Dispose();
    // After Dispose the pass is over, although two of its four items were not reached.
    EXPECT_FALSE(first->MoveNext());
    std::shared_ptr<DrawItemProducer> second = items->GetEnumerator();
    EXPECT_NE(second.get(), items.get());
    int count = 0;
    while (second->MoveNext()) ++count;
    EXPECT_EQ(count, 4);
    // A pass cannot be rewound; a new enumerator is the way to start again.
    EXPECT_THROW(second->Reset(), NotSupportedError);
}

} // namespace CombatDebugDisplayTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace CombatDebugDisplayTests {

using namespace Testing;

// The text shows the change with its sign turned round, so damage is negative and healing
// positive. The share is the size of the change times 100 over the maximum, cut to a whole number:
// 2500 / 200 gives 12. A maximum of zero or less counts as 1, so 7 of 0 gives 700%. The smallest
// 32-bit amount needs wider arithmetic, both to change its sign and to multiply it.
TEST(CombatDebugDisplayTests, TheDamageTextShowsTheChangeAndItsShareOfTheMaximum) {
    struct Case {
        int32_t amount;
        int32_t maximum;
        const char* text;
    };
    const std::vector<Case> cases = {
        {25, 200, "-25 (12%)"},
        {-10, 200, "10 (5%)"},
        {7, 0, "-7 (700%)"},
        {3, -5, "-3 (300%)"},
        {INT32_MIN, 1, "2147483648 (214748364800%)"},
    };
    for (const Case& c : cases) EXPECT_EQ(CombatDebugDisplay::DamageText(c.amount, c.maximum), c.text) << c.amount;
}

struct DamageScene {
    // The unit has 200 hit points and belongs to the blue viewer, the attacker to the red enemy,
    // so a text's colour tells whose it is.
    DamageScene() {
        AddArmedKind(w, "unit", UnitAt, {std::make_shared<CombatDebugDisplayConfig>()}, 200);
        w.worldParts.push_back([this] { return std::make_unique<GeometrySwitch>(&on); });
        w.Start();
        w.viewer->SetCurrentColour(ArgbColor(0xFF0000FFu));
        w.enemy->SetCurrentColour(ArgbColor(0xFFFF0000u));
        unit = w.Described("unit", w.viewer);
        attacker = w.Unit(w.enemy, {1024, 1024, 0});
    }
    // The floating texts after the frame's end, as text and colour.
    std::vector<std::pair<std::string, uint32_t>> Hit(int32_t amount, SimEntity* by) {
        unit->Get<CombatDebugDisplay>().OnDamaged(*unit, DamageEvent{DamageRecord({}, amount), by});
        w.World().Tick();
        std::vector<std::pair<std::string, uint32_t>> texts;
        for (const std::unique_ptr<WorldEffect>& effect : w.World().Effects())
            if (const auto* text = dynamic_cast<const FloatingTextEffect*>(effect.get())) {
                EXPECT_EQ(text->Position().X, UnitAt.X);
                texts.emplace_back(text->Text(), text->Colour().Argb);
            }
        return texts;
    }

    bool on = true;
    RulesWorld w;
    SimEntity* unit = nullptr;
    SimEntity* attacker = nullptr;
};

// The text takes the colour of the attacker's owner, here red, or of the unit's own owner when
// there is no attacker. A change of zero shows nothing, and neither does a hit while the switch is
// off.
TEST(CombatDebugDisplayTests, EachChangeOfHitPointsFloatsAtTheEndOfTheFrameWhileTheSwitchIsOn) {
    struct Case {
        const char* name;
        bool on;
        int32_t amount;
        bool byAttacker;
        std::vector<std::pair<std::string, uint32_t>> texts;
    };
    const std::vector<Case> cases = {
        {"a hit", true, 25, true, {{"-25 (12%)", 0xFFFF0000u}}},
        {"a heal without attacker", true, -10, false, {{"10 (5%)", 0xFF0000FFu}}},
        {"no change", true, 0, true, {}},
        {"switched off", false, 25, true, {}},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so texts still floating from one case are not counted in the
        // next.
        DamageScene scene;
        scene.on = c.on;
        EXPECT_EQ(scene.Hit(c.amount, c.byAttacker ? scene.attacker : nullptr), c.texts) << c.name;
    }
}

// Seven items are expected: the blocker's line, three lines of the shape, a ring for each of the
// two emitter offsets and the barrel's line.
TEST(CombatDebugDisplayTests, EmitterPointsComeAfterTheHitShapesAndBeforeTheAttackLines) {
    auto emitter = std::make_shared<MountedEmitterConfig>();
    emitter->LocalOffsets = {Int3Offset(10, 0, 0), Int3Offset(0, 20, 0)};
    OverlayScene scene({BlockerOf(400, true), Made([] { return std::make_unique<DebugShape>(1); }), emitter,
                        Barrels({Int3Offset(1, 0, 0)}), Attack()});
    std::vector<std::string> kinds;
    // Reads the items directly instead of through Lines, which would report the rings as failures.
    for (const RenderablePtr& item : scene.unit->Get<CombatDebugDisplay>().RenderDebug(*scene.unit, nullptr)->Items()) {
        if (const auto* marker = dynamic_cast<const MarkerItem*>(item.get())) {
            kinds.push_back("ring");
            EXPECT_EQ(marker->Size(), CombatDebugDisplay::EmitterRingSize);
            EXPECT_FALSE(marker->Filled());
        } else {
            // An item of any other type becomes "?", so the comparison below shows where it stood.
            kinds.push_back(dynamic_cast<const GradientLineItem*>(item.get()) != nullptr ? "line" : "?");
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"line", "line", "line", "line", "ring", "ring", "line"}));
    // A second pass, in which the rings again take places 4 and 5. The unit faces zero, so each
    // local offset is simply added to its position.
    const auto markers = scene.unit->Get<CombatDebugDisplay>().RenderDebug(*scene.unit, nullptr)->Items();
    EXPECT_EQ(markers[4]->Position(), UnitAt + Int3Offset(10, 0, 0));
    EXPECT_EQ(markers[5]->Position(), UnitAt + Int3Offset(0, 20, 0));
}

} // namespace CombatDebugDisplayTests
} // namespace Veltor::Common

/*
 * Covers aiming with a heading: a press fixes the target cell, dragging picks one of the arrows,
 * and the release gives a single command whose extra data carries the heading. DirectionWorld
 * enters the mode and Run() feeds it a list of Steps, collecting the commands until the mode ends.
 * Later tests check the arrow geometry, the marker widget, the choice between the two aiming
 * modes, how DirectedAbility reads the heading back, and a rule check at load time. The widget
 * root is shared by the whole process, so DirectionWorld resets it on both construction and
 * destruction.
 */
#include "Veltor.Mods.Common/UI/Aiming/DirectionTargetInputMode.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/UI/Aiming/ChargeTargetInputMode.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbility.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbilityConfig.h"
#include "Veltor.Mods.Common/UI/Aiming/DirectionMarkerWidget.h"

#include "../../Abilities/AimingWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DirectionTargetInputModeTests {

// A concrete configuration for the tests, with its own type description naming
// DirectedAbilityConfig as the base, so it can stand in a descriptor like any other configuration.
class TestDirectedConfig final : public DirectedAbilityConfig {
public:
    TestDirectedConfig() : DirectedAbilityConfig("TestDirectedConfig") {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<DirectedAbility>(context.Entity(), *this);
    }
    static const TypeInfo& StaticType() {
        // A function-local static, so the type is described once, on first use, and later calls
        // return the same object.
        static const TypeInfo& info =
            TypeInfo::Describe<TestDirectedConfig>("TestDirectedConfig").Base<DirectedAbilityConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// One pointer event of a drag: the kind, the button, the cell under the
// pointer, the screen point and the motion since the last event.
struct Step {
    PointerEventKind Kind;
    PointerButtons Button;
    // Used only when the member is left out, as in {Up, Left}. An explicit {} gives a
    // value-initialised PackedCell instead. The moves below do that, and their commands still aim
    // at (3, 4), which shows that a move does not shift the target.
    PackedCell Cell = PackedCell(3, 4);
    Int2Pair At{};
    // Moves are given as motion and not as new positions; the mode adds them up.
    Int2Pair Offset{};
};

constexpr PointerEventKind Down = PointerEventKind::Down;
constexpr PointerEventKind Move = PointerEventKind::Move;
constexpr PointerEventKind Up = PointerEventKind::Up;
constexpr PointerButtons Left = PointerButtons::Left;
constexpr PointerButtons Right = PointerButtons::Right;

// The shared aiming world, entering a direction mode for the ready
// ability's key with eight arrows, optionally with a marker under the
// interface root.
class DirectionWorld : public Testing::AimingWorld {
public:
    // Clears widgets left under the shared root, then adds the marker before entering the mode, so
    // that it is in place whenever the mode looks for it. The palette is also set before the
    // configuration is handed over.
    explicit DirectionWorld(bool withMarker = false) {
        WidgetRoot::Instance().Reset();
        if (withMarker) {
            marker = std::make_shared<DirectionMarkerWidget>();
            marker->Id = std::string(DirectionMarkerWidget::MarkerId);
            WidgetRoot::Instance().Root().AddChild(marker);
        }
        directed.DirectionPalette = "arrows";
        Enter([this] {
            return std::make_unique<DirectionTargetInputMode>(t.World(), t.ability->CommandName, *t.manager, directed);
        });
    }
    // This body runs before the members and the base are destroyed, so the root lets go of the
    // marker first and the next test starts with an empty root.
    ~DirectionWorld() { WidgetRoot::Instance().Reset(); }
    DirectionTargetInputMode* Mode() { return Testing::AimingWorld::Mode<DirectionTargetInputMode>(); }
    // Can be called repeatedly on one world to continue the same drag, which lets a test look at
    // the mode or the marker between steps.
    std::vector<CommandRecord> Run(const std::vector<Step>& steps) {
        std::vector<CommandRecord> commands;
        for (const Step& s : steps) {
            // Steps after the end of the mode are dropped. In the case that cancels after the
            // target, the last release is therefore never sent.
            if (Mode() == nullptr) break;
            PointerInput input;
            input.Kind = s.Kind;
            input.Buttons = s.Button;
            input.Position = s.At;
            input.Offset = s.Offset;
            // The returned list is a temporary that lives until the loop ends, so its records can
            // be moved out.
            for (CommandRecord& c : Input(input, s.Cell)) commands.push_back(std::move(c));
        }
        return commands;
    }

    TestDirectedConfig directed;
    std::shared_ptr<DirectionMarkerWidget> marker;
};

TEST(DirectionTargetInputModeTest, ADragPicksTheHeadingAndTheReleaseGivesOneCommand) {
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        // Holds the extra data as a signed number: -1 when the drag chose no heading, otherwise
        // the angle in 1024ths of a turn divided by 4.
        std::optional<int32_t> Extra; // none: no command
        bool Ends;
    };
    // The press is at screen point (40, 50) in cell (3, 4); the commands below must aim at that
    // cell.
    const Step press{Down, Left, PackedCell(3, 4), {40, 50}};
    const Step release{Up, Left};
    // Dragging right is 270 degrees counter-clockwise from up, which is 768 of 1024 and so 192 in
    // the command; left is 90 degrees, 256 and 64. A drag of 15 pixels picks nothing, while two
    // moves of 12 add up to 24 and do, even though the second reports no button. A press off the
    // map leaves the mode active, unlike in ChargeTargetInputMode, which ends.
    const std::vector<Case> cases = {
        {"press and release", {press, release}, -1, true},
        {"a 15-pixel drag is too short", {press, {Move, Left, {}, {}, {15, 0}}, release}, -1, true},
        {"drag up", {press, {Move, Left, {}, {}, {0, -100}}, release}, 0, true},
        {"drag left", {press, {Move, Left, {}, {}, {-30, 0}}, release}, 256 / 4, true},
        {"drag right", {press, {Move, Left, {}, {}, {100, 0}}, release}, 768 / 4, true},
        {"moves add up",
         {press, {Move, Left, {}, {}, {12, 0}}, {Move, PointerButtons::None, {}, {}, {12, 0}}, release},
         768 / 4,
         true},
        {"a release without a press", {release}, std::nullopt, false},
        {"a move without a press", {{Move, Left, {}, {}, {100, 0}}}, std::nullopt, false},
        {"a press off the map is ignored", {{Down, Left, PackedCell(0, 4)}, release}, std::nullopt, false},
        {"the secondary button cancels when idle", {{Down, Right}}, std::nullopt, true},
        {"the secondary button cancels after the target",
         {press, {Move, Left, {}, {}, {100, 0}}, {Up, Right}, release},
         std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        DirectionWorld d;
        const std::vector<CommandRecord> commands = d.Run(c.Steps);
        EXPECT_EQ(d.Mode() == nullptr, c.Ends) << c.Name;
        ASSERT_EQ(commands.size(), c.Extra ? 1u : 0u) << c.Name;
        if (!c.Extra) continue;
        const CommandRecord& command = commands.front();
        // The field is unsigned, so -1 travels as 0xFFFFFFFF; the cast turns it back for the
        // comparison.
        EXPECT_EQ(static_cast<int32_t>(command.ExtraData()), *c.Extra) << c.Name;
        EXPECT_EQ(command.Name(), d.t.ability->CommandName);
        EXPECT_EQ(command.Subject().get(), d.t.w.viewer->ParticipantEntity());
        EXPECT_EQ(command.Target().Cell(), PackedCell(3, 4));
        EXPECT_EQ(command.Target().SubCell(), 0);
        EXPECT_FALSE(command.Queued());
        EXPECT_TRUE(command.Silent());
    }
}

TEST(DirectionTargetInputModeTest, TheDragIsClampedAndASecondPressChangesNothing) {
    DirectionWorld d;
    // No release is sent, so the mode is still active and can be examined below.
    d.Run({{Down, Left, PackedCell(3, 4), {40, 50}},
           {Move, Left, {}, {}, {0, -100}},
           {Down, Left, PackedCell(5, 5), {90, 90}}});
    DirectionTargetInputMode& mode = *d.Mode();
    EXPECT_FLOAT_EQ(mode.DragX(), 0.0F);
    // A drag of 100 pixels up is held at 75. Up is negative because screen y grows downwards.
    EXPECT_FLOAT_EQ(mode.DragY(), -75.0F);
    EXPECT_TRUE(mode.IsAimingDirection());
    // The second press was in cell (5, 5) at (90, 90); both the target and the press location must
    // still come from the first.
    EXPECT_EQ(mode.TargetCell(), PackedCell(3, 4));
    EXPECT_EQ(mode.PressLocation(), (Int2Pair{40, 50}));
    ASSERT_TRUE(mode.CurrentArrow());
    EXPECT_EQ(mode.CurrentArrow()->Direction, TurnAngle::Zero);
}

TEST(DirectionTargetInputModeTest, AnglesCountCounterClockwiseFromUpAndPickTheirArrow) {
    EXPECT_DOUBLE_EQ(DirectionTargetInputMode::AngleFromVector(0, -10), 0);
    EXPECT_DOUBLE_EQ(DirectionTargetInputMode::AngleFromVector(-10, 0), 90);
    EXPECT_DOUBLE_EQ(DirectionTargetInputMode::AngleFromVector(0, 10), 180);
    EXPECT_DOUBLE_EQ(DirectionTargetInputMode::AngleFromVector(10, 0), 270);
    // Up and to the right is 45 degrees clockwise, which counted the other way is 315. The
    // tolerance allows for rounding in the arc tangent.
    EXPECT_NEAR(DirectionTargetInputMode::AngleFromVector(10, -10), 315, 1e-9);

    DirectionWorld d;
    // The configuration's default list supplies the eight names, one for each arrow.
    const auto arrows = DirectionTargetInputMode::BuildArrows(d.t.World(), "", d.directed.DirectionSequences);
    ASSERT_EQ(arrows.size(), 8u);
    // Each of the eight arrows covers 45 degrees centred on its own heading. Arrow 6 points to 270
    // and so ends at 270 + 22.5 = 292.5.
    EXPECT_DOUBLE_EQ(arrows[6].EndAngle, 292.5);
    // 270 / 360 * 1024 = 768.
    EXPECT_EQ(arrows[6].Direction, TurnAngle(768));
    EXPECT_EQ(arrows[1].Direction, TurnAngle::FromDegrees(45));
    struct Case {
        double Angle;
        std::size_t Arrow;
    };
    // An end angle still belongs to its arrow: 22.5 gives arrow 0 and 22.6 gives arrow 1. Arrow 7
    // ends at 337.5, and whatever lies beyond wraps round to arrow 0, as 350 does. The check
    // compares addresses, so the result has to be an element of the list passed in and not a copy.
    for (const Case c : {Case{0, 0}, Case{22.5, 0}, Case{22.6, 1}, Case{270, 6}, Case{337.5, 7}, Case{350, 0}})
        EXPECT_EQ(&DirectionTargetInputMode::ArrowForAngle(arrows, c.Angle), &arrows[c.Arrow]) << c.Angle;

    // The count need not be eight or a power of two. Three arrows cover 120 degrees each, so the
    // last points to 240 and ends at 240 + 60 = 300.
    const auto three = DirectionTargetInputMode::BuildArrows(d.t.World(), "", {"a", "b", "c"});
    ASSERT_EQ(three.size(), 3u);
    EXPECT_DOUBLE_EQ(three[2].EndAngle, 300);
    EXPECT_EQ(three[2].Direction, TurnAngle::FromDegrees(240));
}

TEST(DirectionTargetInputModeTest, TheMarkerShowsTheArrowAtThePressAndIsClearedOnLeaving) {
    DirectionWorld d(true);
    d.Run({{Down, Left, PackedCell(3, 4), {40, 50}}});
    // The press alone takes the pointer but picks no heading, so there is no arrow to show yet.
    EXPECT_FALSE(d.marker->Showing());
    EXPECT_TRUE(d.marker->HasMouseFocus()) << "the press takes the pointer";
    d.Run({{Move, Left, {}, {}, {100, 0}}});
    EXPECT_TRUE(d.marker->Showing());
    EXPECT_EQ(d.marker->Palette(), "arrows");
    // The arrow stays at the press point, although the drag has since moved 100 pixels to the
    // right.
    EXPECT_EQ(d.marker->At(), (Int2Pair{40, 50}));
    EXPECT_EQ(d.Run({{Up, Left}}).size(), 1u);
    ASSERT_EQ(d.Mode(), nullptr);
    EXPECT_FALSE(d.marker->Showing());
    EXPECT_FALSE(d.marker->HasMouseFocus());

    // Leaving without a press must not leave the pointer captured either.
    DirectionWorld idle(true);
    idle.Run({{Down, Right}});
    EXPECT_EQ(idle.Mode(), nullptr);
    EXPECT_FALSE(idle.marker->HasMouseFocus());
}

TEST(DirectionTargetInputModeTest, TheModeLastsWhileItsTimerIsReady) {
    DirectionWorld d;
    d.Unsynced([&] { d.Mode()->Tick(d.t.World()); });
    ASSERT_NE(d.Mode(), nullptr) << "ready";
    // The ability's own command starts a new charge, so the timer is not ready at the next tick.
    d.t.w.viewer->ParticipantEntity()->DeliverCommand(d.t.Command(d.t.ability->CommandName, PackedCell(3, 4)));
    d.Unsynced([&] { d.Mode()->Tick(d.t.World()); });
    EXPECT_EQ(d.Mode(), nullptr) << "charging again";

    // A second world, because the mode of the first has just ended.
    DirectionWorld cursor;
    PointerInput input;
    EXPECT_EQ(cursor.Mode()->CursorAt(cursor.t.World(), PackedCell(3, 4), {}, input), "ability");
    EXPECT_EQ(cursor.Mode()->CursorAt(cursor.t.World(), PackedCell(30, 4), {}, input), "generic-blocked");
}

// Uses the plain aiming world instead of DirectionWorld, since BeginAiming itself has to choose
// which mode to enter. Both modes are checked, so that exactly one of the two is active.
TEST(DirectedAbilityTest, AimingAsksForAHeadingOnlyWhenTheConfigurationChoosesOne) {
    for (bool choose : {false, true}) {
        Testing::AimingWorld a;
        TestDirectedConfig config;
        config.ChooseHeading = choose;
        SimEntity& caster = *a.t.w.kept.back();
        DirectedAbility ability(caster, config);
        a.Unsynced([&] { BeginAiming(ability, a.t.ability->CommandName, *a.t.manager); });
        EXPECT_EQ(a.Mode<DirectionTargetInputMode>() != nullptr, choose);
        EXPECT_EQ(a.Mode<ChargeTargetInputMode>() != nullptr, !choose);
    }
}

// HeadingOf multiplies the extra data by 4 to get 1024ths of a turn: 192 becomes 768 and 255
// becomes 1020. The accepted range is 0 to 255; 256 would already be a full turn and gives no
// heading. When the configuration does not choose a heading, even a valid number is ignored.
TEST(DirectedAbilityTest, OnlyAFacingFromTheCommandCountsAsAHeading) {
    struct Case {
        bool Choose;
        uint32_t Extra;
        std::optional<TurnAngle> Heading;
    };
    const Case cases[] = {
        {true, 0, TurnAngle::Zero},        {true, 192, TurnAngle(768)},       {true, 255, TurnAngle(1020)},
        {true, 0xFFFFFFFFu, std::nullopt}, // -1: none chosen
        {true, 256, std::nullopt},         {true, 0x80000000u, std::nullopt}, {false, 192, std::nullopt},
    };
    // One world serves all the cases, because only the configuration, the ability and the command
    // change between them.
    Testing::AimingWorld a;
    SimEntity& caster = *a.t.w.kept.back();
    for (const Case& c : cases) {
        TestDirectedConfig config;
        config.ChooseHeading = c.Choose;
        DirectedAbility ability(caster, config);
        CommandRecord command = a.t.Command(a.t.ability->CommandName, PackedCell(3, 4));
        command.SetExtraData(c.Extra);
        EXPECT_EQ(ability.HeadingOf(command), c.Heading) << c.Extra;
    }
}

TEST(DirectedAbilityTest, TheRulesNeedADirectionName) {
    for (bool empty : {false, true}) {
        auto config = std::make_shared<TestDirectedConfig>();
        // The untouched default list must load, so the failure below can only come from the
        // emptied one.
        if (empty) config->DirectionSequences.clear();
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        table->Add("bomber", EntityDescriptor::FromConfigs("bomber", {config}));
        // One empty table stands in for every other kind of rule, leaving the entity descriptors
        // as the only content to check.
        auto none = std::make_shared<const RuleSet::Table>();
        auto load = [&] {
            RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
        };
        if (!empty) {
            EXPECT_NO_THROW(load());
            continue;
        }
        // Caught by hand instead of with EXPECT_THROW, because the message has to name both the
        // entity and the empty field.
        try {
            load();
            // Without this, a load that succeeds would let the test pass in silence.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("'bomber' has no DirectionSequences"), std::string::npos) << e.what();
        }
    }
}

} // namespace DirectionTargetInputModeTests
} // namespace Veltor::Common

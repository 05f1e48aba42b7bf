/*
 * Drives a targeting mode that turns a pointer click on a cell into a command, provided an enabled
 * ability provider lies near enough to that cell. PickWorld sets up a simulated world with one
 * caster, enters the mode through the shared aiming world and passes it clicks; the tests then
 * look at the returned commands and at whether the mode is still active. Other tests construct the
 * mode directly with hand-made providers, to look at the distance rule and the circles. Each test
 * builds its own PickWorld, because clicks, ticks and delivered commands change the world's state.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/CellReachRanges.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ProviderCircleConfig.h"
#include "Veltor.Mods.Tesk/UI/RangeLimitedCellMode.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"

#include "Veltor.Mods.Common/Abilities/AimingWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Tesk {
namespace RangeLimitedCellModeTests {

struct FixedRanges final : CellReachRanges {
    FixedRanges(int32_t reach, int32_t second) : reach(reach), second(second) {}
    WorldLength ReachRange() const override { return WorldLength(reach); }
    WorldLength SecondRange() const override { return WorldLength(second); }
    int32_t reach;
    int32_t second;
};

// An ability configuration that carries the circles' look.
class CircleAbilityConfig final : public Common::ChargedAbilityConfig, public ProviderCircleConfig {
public:
    CircleAbilityConfig() : ChargedAbilityConfig("CircleAbilityConfig") {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<Common::ChargedAbility>(context.Entity(), *this);
    }
    static const TypeInfo& StaticType() {
        // The reference is bound on the first call and kept, so the type is described once however
        // often StaticType is called.
        static const TypeInfo& info =
            TypeInfo::Describe<CircleAbilityConfig>("RangeTestCircleAbilityConfig").Base<ChargedAbilityConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The shared aiming world with one caster at the centre of cell (2, 2) and
// a reach of two cells and a bit.
struct PickWorld : Common::Testing::AimingWorld {
    // Distances count 1024 units to a cell. The centre of cell (4, 2) is 2048 units from the
    // caster and the comparison is strict, so the extra unit is what brings that cell into reach.
    PickWorld() : ranges(2 * 1024 + 1, 5 * 1024) {
        caster = &t.Caster(t.World().Map()->CellCentre(PackedCell(2, 2)));
        t.Tick();
    }
    void Enter() {
        // The parameterless Enter hides the base method of the same name, so this call needs its
        // qualifier to compile.
        Common::Testing::AimingWorld::Enter([this] {
            return std::make_unique<RangeLimitedCellMode>(*t.manager, t.Timer()->Sources(), t.ability->CommandName,
                                                          ranges, 1);
        });
    }
    std::vector<CommandRecord> Click(PointerEventKind kind, PointerButtons button, PackedCell cell) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = button;
        return Input(input, cell);
    }
    FixedRanges ranges;
    SimEntity* caster = nullptr;
};

TEST(RangeLimitedCellModeTest, EveryClickEndsTheModeAndOnlyACommandClickInReachCommands) {
    struct Case {
        const char* Name;
        PointerEventKind Kind;
        PointerButtons Button;
        PackedCell Cell;
        bool Commands;
        bool Ends;
    };
    // Cell (4, 2) is 2048 units from the caster, under the reach of 2049. Cell (4, 4) is two cells
    // off on both axes, about 2896 units, and so out of reach. A move at a cell in reach neither
    // commands nor ends the mode.
    const Case cases[] = {
        {"in reach", PointerEventKind::Down, PointerButtons::Left, PackedCell(4, 2), true, true},
        {"other button", PointerEventKind::Down, PointerButtons::Right, PackedCell(4, 2), false, true},
        {"out of reach", PointerEventKind::Down, PointerButtons::Left, PackedCell(4, 4), false, true},
        {"a move", PointerEventKind::Move, PointerButtons::Left, PackedCell(4, 2), false, false},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, since a click that ended the mode would leave the next case
        // without one.
        PickWorld p;
        p.Enter();
        const std::vector<CommandRecord> commands = p.Click(c.Kind, c.Button, c.Cell);
        EXPECT_EQ(p.Mode<RangeLimitedCellMode>() == nullptr, c.Ends) << c.Name;
        // A wrong count has to stop the test here, because front() on an empty vector is
        // undefined.
        ASSERT_EQ(commands.size(), c.Commands ? 1u : 0u) << c.Name;
        if (!c.Commands) continue;
        const CommandRecord& command = commands.front();
        EXPECT_EQ(command.Name(), p.t.ability->CommandName);
        // The command is issued to the participant's own entity, not to the caster that put the
        // cell in reach.
        EXPECT_EQ(command.Subject().get(), p.t.w.viewer->ParticipantEntity());
        EXPECT_EQ(command.Target().Cell(), c.Cell);
        EXPECT_FALSE(command.Queued());
        EXPECT_TRUE(command.Silent());
    }
}

TEST(RangeLimitedCellModeTest, AProviderReachesStrictlyWithinItsRangeAndOnlyWhileEnabled) {
    PickWorld p;
    SimEntity& host = *p.caster;
    CircleAbilityConfig enabledConfig;
    enabledConfig.EvaluateDefaultConditions();
    CircleAbilityConfig disabledConfig;
    disabledConfig.Condition = std::make_shared<const FlagExpression>("never");
    disabledConfig.EvaluateDefaultConditions();
    // Both abilities sit on the same host and so share a position; the condition alone tells them
    // apart.
    Common::ChargedAbility enabled(host, enabledConfig);
    Common::ChargedAbility disabled(host, disabledConfig);
    ASSERT_TRUE(RangeLimitedCellMode::ProviderIsEnabled(enabled));
    ASSERT_FALSE(RangeLimitedCellMode::ProviderIsEnabled(disabled));
    const Int3Position at = host.CenterPosition();
    struct Case {
        int32_t Distance;
        // The 64-bit type makes the squaring below a 64-bit product; in 32 bits it would overflow
        // for ranges above 46340.
        int64_t Range;
        bool Reaches;
    };
    // The closure holds a squared range and the comparison is strict: 2047 squared is below 2048
    // squared and reaches, while an equal distance does not. A range of 0 therefore reaches
    // nothing, not even its own position.
    const Case cases[] = {{2047, 2048, true}, {2048, 2048, false}, {0, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        RangeLimitedCellMode::ReachClosure closure{Int3Position(at.X + c.Distance, at.Y, at.Z), c.Range * c.Range};
        EXPECT_EQ(RangeLimitedCellMode::ProviderReaches(closure, enabled), c.Reaches) << c.Distance;
        EXPECT_FALSE(RangeLimitedCellMode::ProviderReaches(closure, disabled)) << c.Distance;
    }

    // Through the mode: the cell two cells away is at the reach exactly.
    FixedRanges exact(2 * 1024, 0);
    // The disabled provider comes first, so the true answer for (3, 3), about 1448 units away,
    // shows that the search goes on past it.
    RangeLimitedCellMode mode(*p.t.manager, {&disabled, &enabled}, "key", exact, 1);
    EXPECT_FALSE(mode.Reaches(p.t.World(), PackedCell(4, 2)));
    EXPECT_TRUE(mode.Reaches(p.t.World(), PackedCell(3, 3)));
    RangeLimitedCellMode onlyDisabled(*p.t.manager, {&disabled}, "key", p.ranges, 1);
    // The cell is one cell away, well within 2049, so the refusal comes from the provider being
    // disabled.
    EXPECT_FALSE(onlyDisabled.Reaches(p.t.World(), PackedCell(3, 2)));
}

TEST(RangeLimitedCellModeTest, EachEnabledProviderDrawsTheSecondRangeThenTheReach) {
    PickWorld p;
    SimEntity& host = *p.caster;
    CircleAbilityConfig look;
    look.ProviderCircleColour = ArgbColor(0xFF00FF00u);
    look.EvaluateDefaultConditions();
    CircleAbilityConfig off;
    off.Condition = std::make_shared<const FlagExpression>("never");
    off.EvaluateDefaultConditions();
    Common::ChargedAbility shown(host, look);
    Common::ChargedAbility hidden(host, off);
    auto radii = [](const RangeLimitedCellMode& mode) {
        std::vector<int32_t> out;
        for (const RenderablePtr& item : mode.AnnotationItems()) {
            const auto* circle = dynamic_cast<const Common::RangeCircleItem*>(item.get());
            // The lambda returns a value, which rules out ASSERT_NE, so the null case is reported
            // here and skipped on the next line.
            EXPECT_NE(circle, nullptr);
            if (circle == nullptr) continue;
            EXPECT_EQ(circle->Colour(), ArgbColor(0xFF00FF00u));
            out.push_back(circle->Radius());
        }
        return out;
    };
    // The shown provider is listed twice with the hidden one between. Its two circles appear
    // twice, so repeats are not merged, and the hidden one adds none.
    RangeLimitedCellMode mode(*p.t.manager, {&shown, &hidden, &shown}, "key", p.ranges, 1);
    EXPECT_EQ(radii(mode), (std::vector<int32_t>{5 * 1024, 2049, 5 * 1024, 2049}));
    // The world view's producer walks the same circles, afresh each time.
    std::shared_ptr<Common::DrawItemProducer> producer = mode.Annotations(p.t.World());
    EXPECT_EQ(producer->Items().size(), 4u);
    EXPECT_EQ(producer->Items().size(), 4u);
    // Providers whose configuration has no circle look draw nothing.
    RangeLimitedCellMode plain(*p.t.manager, p.t.Timer()->Sources(), "key", p.ranges, 1);
    EXPECT_TRUE(radii(plain).empty());
}

TEST(RangeLimitedCellModeTest, TheModeLastsWhileItsTimerIsReady) {
    PickWorld p;
    p.Enter();
    p.Unsynced([&] { p.Mode<RangeLimitedCellMode>()->Tick(p.t.World()); });
    ASSERT_NE(p.Mode<RangeLimitedCellMode>(), nullptr) << "ready";
    p.t.w.viewer->ParticipantEntity()->DeliverCommand(p.t.Command(p.t.ability->CommandName, PackedCell(3, 2)));
    ASSERT_FALSE(p.t.Timer()->IsReady());
    // The mode is looked up again for each tick and check, because a tick can end it and a kept
    // pointer could then dangle.
    p.Unsynced([&] { p.Mode<RangeLimitedCellMode>()->Tick(p.t.World()); });
    EXPECT_EQ(p.Mode<RangeLimitedCellMode>(), nullptr) << "charging again";

    PickWorld gone;
    gone.Enter();
    // The hosts are collected before any is removed, since a removal may change the list of
    // sources being walked.
    std::vector<SimEntity*> hosts;
    for (const Common::ChargedAbility* source : gone.t.Timer()->Sources()) hosts.push_back(&source->Entity());
    for (SimEntity* host : hosts) gone.t.World().RemoveEntity(*host);
    ASSERT_EQ(gone.t.Timer(), nullptr);
    gone.Unsynced([&] { gone.Mode<RangeLimitedCellMode>()->Tick(gone.t.World()); });
    EXPECT_EQ(gone.Mode<RangeLimitedCellMode>(), nullptr) << "no timer";
}

TEST(RangeLimitedCellModeTest, TheCursorSaysWhetherACellIsInReach) {
    PickWorld p;
    p.Enter();
    RangeLimitedCellMode& mode = *p.Mode<RangeLimitedCellMode>();
    const PointerInput input;
    struct Case {
        PackedCell Cell;
        const char* Cursor;
    };
    const Case cases[] = {
        {PackedCell(3, 2), "ability"},
        {PackedCell(4, 2), "ability"},
        {PackedCell(4, 4), "generic-blocked"},
        {PackedCell(300, 2), "generic-blocked"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mode.CursorAt(p.t.World(), c.Cell, {}, input), c.Cursor) << c.Cell.X() << "," << c.Cell.Y();
    // With no providers there is no cursor at all, which differs from the blocked cursor for a
    // cell out of reach.
    RangeLimitedCellMode none(*p.t.manager, {}, "key", p.ranges, 1);
    EXPECT_EQ(none.CursorAt(p.t.World(), PackedCell(3, 2), {}, input), std::nullopt);
}

} // namespace RangeLimitedCellModeTests
} // namespace Veltor::Tesk

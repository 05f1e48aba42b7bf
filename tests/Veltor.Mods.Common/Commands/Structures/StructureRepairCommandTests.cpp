/*
 * Checks how the repair command treats structures: which pointer it offers for a target, whether a
 * command gets voice feedback, and what follows once it is carried out. Two fake parts act as a
 * linked structure and a segmented one, and answer with whatever a test has written into their
 * public fields. RepairWorld puts a repairer and three targets on the map and turns the command's
 * answers into plain values. The first two tests run tables of states and modifiers through it;
 * the last one gives commands and ticks the world until the repairer has reached the structure.
 */
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairCommandComponent.h"

#include "Veltor.Mods.Common/Commands/Structures/StructureLinkComponent.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairAction.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureSegmentComponent.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include "../../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace StructureRepairCommandTests {

constexpr int32_t ForceAttack = CommandTargetRule::ForceModifier;
constexpr int32_t ForceMove = CommandTargetRule::ForceAltModifier;

// Plays a linked structure. The defaults describe one that a command is refused for: state 1
// counts as undamaged. Repair changes no state; it notes who came and which entry mode the order
// carried, so a test can tell that the order arrived.
class FakeLink final : public Object, public StructureLinkComponent {
public:
    int32_t StructureDamageState() const override { return state; }
    int32_t RepairCount() const override { return repairs; }
    bool StructureBlocksRepair() const override { return blocked; }
    void Repair(SimEntity&, SimEntity& repairer, const StructureRepairOrder& order) override {
        repairedBy = &repairer;
        entryMode = order.EntryMode;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeLink>("RepairTestLink").Interface<StructureLinkComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t state = 1, repairs = 0;
    bool blocked = false;
    SimEntity* repairedBy = nullptr;
    int32_t entryMode = 0;
};

// Plays a segmented structure. By default its progress equals its total, 3 of 3, which leaves it
// open to repair; 2 of 3 is refused. Repair is empty because the segment test looks at the offer
// and does not carry it out.
class FakeSegment final : public Object, public StructureSegmentComponent {
public:
    int32_t SegmentDamageState() const override { return state; }
    int32_t ProgressCount() const override { return progress; }
    int32_t ConfiguredTotal() const override { return total; }
    bool RequiresForce() const override { return requiresForce; }
    void Repair(SimEntity&, SimEntity&, const StructureRepairOrder&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeSegment>("RepairTestSegment").Interface<StructureSegmentComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t state = 1, progress = 3, total = 3;
    bool requiresForce = true;
};

struct RepairWorld : Testing::GroundWorld {
    // The wall belongs to an enemy and the span to an ally, so the offers below do not depend on
    // the repairer's side owning the target. The last unit has no structure part and is the target
    // to be refused.
    RepairWorld() {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<StructureRepairCommandComponent>(config));
        repairer = Unit(viewer, PackedCell(1, 1), std::move(parts));
        std::vector<std::unique_ptr<Object>> linkParts;
        linkParts.push_back(std::make_unique<FakeLink>());
        wall = Unit(enemy, PackedCell(4, 4), std::move(linkParts));
        std::vector<std::unique_ptr<Object>> segmentParts;
        segmentParts.push_back(std::make_unique<FakeSegment>());
        span = Unit(ally, PackedCell(5, 4), std::move(segmentParts));
        plain = Unit(viewer, PackedCell(5, 5));
    }
    StructureRepairCommandComponent& Command() { return repairer->Get<StructureRepairCommandComponent>(); }
    // nullopt means that the rule does not claim the target, while a target it claims but cannot
    // repair comes back with the blocked cursor. The loop keeps the last rule handed out, so the
    // command must supply at least one.
    std::optional<std::string> Pointer(SimEntity* target, int32_t modifiers) {
        std::shared_ptr<CommandTargetRule> rule;
        for (const std::shared_ptr<CommandTargetRule>& r : Command().GetTargetRules(*repairer)) rule = r;
        std::string pointer;
        if (!rule->CanTarget(*repairer, CommandTarget::Entity(target->shared_from_this()), modifiers, pointer))
            return std::nullopt;
        return pointer;
    }
    // No modifiers go into the record, so the feedback is judged on the structure alone. That is
    // why a row can lack a pointer and still have a voice.
    CommandRecord Record(SimEntity* target) {
        return CommandRecord::CreateWithTarget(std::string(StructureRepairCommandComponent::Command),
                                               repairer->shared_from_this(),
                                               CommandTarget::Entity(target->shared_from_this()), false);
    }
    FakeLink& Link() { return wall->Get<FakeLink>(); }
    FakeSegment& Segment() { return span->Get<FakeSegment>(); }

    StructureRepairCommandComponentConfig config;
    SimEntity* repairer = nullptr;
    SimEntity* wall = nullptr;
    SimEntity* span = nullptr;
    SimEntity* plain = nullptr;
};

TEST(StructureRepairCommandTest, LinkedStructuresAreOfferedByStateAndModifier) {
    RepairWorld w;
    const std::string& repair = w.config.Cursor;
    const std::string& blocked = w.config.BlockedCursor;
    struct Case {
        int32_t state, repairs;
        bool structureBlocks;
        int32_t modifiers;
        std::optional<std::string> pointer;
        bool voice;
    };
    // State 32 is offered without a modifier. State 4 needs ForceAttack: modifiers 0 give no
    // pointer, ForceAttack gives the repair cursor. ForceMove withdraws the offer even when
    // ForceAttack is held too.
    const Case cases[] = {
        {32, 0, false, 0, repair, true},
        {4, 0, false, 0, std::nullopt, true},
        {4, 0, false, ForceAttack, repair, true},
        {1, 0, false, ForceAttack, blocked, false},
        {1, 0, false, 0, std::nullopt, false},
        {32, 1, false, 0, blocked, false},
        {32, 0, true, ForceAttack, blocked, false},
        {32, 0, false, ForceMove, std::nullopt, true},
        {32, 0, false, ForceMove | ForceAttack, std::nullopt, true},
    };
    for (const Case& c : cases) {
        w.Link().state = c.state;
        w.Link().repairs = c.repairs;
        w.Link().blocked = c.structureBlocks;
        EXPECT_EQ(w.Pointer(w.wall, c.modifiers), c.pointer) << c.state << " " << c.repairs << " " << c.modifiers;
        EXPECT_EQ(w.Command().GetCommandFeedback(*w.repairer, w.Record(w.wall)).has_value(), c.voice)
            << c.state << " " << c.repairs;
    }
    // Without a structure part, not even ForceAttack brings up the blocked cursor.
    EXPECT_EQ(w.Pointer(w.plain, ForceAttack), std::nullopt);
}

TEST(StructureRepairCommandTest, SegmentsWithoutTheForceRequirementTakeAnyDamage) {
    RepairWorld w;
    const std::string& repair = w.config.Cursor;
    const std::string& blocked = w.config.BlockedCursor;
    struct Case {
        bool requiresForce;
        int32_t state, progress, modifiers;
        std::optional<std::string> pointer;
    };
    // With requiresForce off, states 8 and 2 are offered without a modifier; with it on, state 8
    // needs ForceAttack. Progress of 2 against a total of 3 blocks both kinds.
    const Case cases[] = {
        {true, 32, 3, 0, repair},          {true, 8, 3, 0, std::nullopt},
        {true, 8, 3, ForceAttack, repair}, {true, 1, 3, ForceAttack, blocked},
        {false, 8, 3, 0, repair},          {false, 2, 3, 0, repair},
        {false, 1, 3, 0, blocked},         {false, 8, 2, 0, blocked},
        {true, 32, 2, 0, blocked},         {false, 8, 3, ForceMove, std::nullopt},
    };
    for (const Case& c : cases) {
        w.Segment().requiresForce = c.requiresForce;
        w.Segment().state = c.state;
        w.Segment().progress = c.progress;
        EXPECT_EQ(w.Pointer(w.span, c.modifiers), c.pointer)
            << c.requiresForce << " " << c.state << " " << c.progress << " " << c.modifiers;
    }
}

TEST(StructureRepairCommandTest, AResolvedCommandEntersTheStructureAndHandsItTheRepair) {
    RepairWorld w;
    // The component was built before these values are set, so the checks on the order hold only if
    // it reads the fixture's config and not an early copy.
    w.config.EntryMode = 5;
    w.config.FirstNotice = "repairing";
    // Refused: undamaged, a repair under way, no structure at all.
    w.Command().OnCommand(*w.repairer, w.Record(w.wall));
    w.Link().state = 32;
    w.Link().repairs = 1;
    w.Command().OnCommand(*w.repairer, w.Record(w.wall));
    w.Command().OnCommand(*w.repairer, w.Record(w.plain));
    // A refusal queues nothing, not even a walk to the target.
    EXPECT_EQ(w.repairer->CurrentAction(), nullptr);

    w.Link().repairs = 0;
    w.Command().OnCommand(*w.repairer, w.Record(w.wall));
    // The cast gives null for a missing action as well as for one of another type, so the ASSERT
    // has to stop the test before the pointer is used.
    auto* action = dynamic_cast<StructureRepairAction*>(w.repairer->CurrentAction().get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->TargetLineColour(), w.config.LineColour);
    EXPECT_EQ(action->Order().EntryMode, 5);
    EXPECT_EQ(action->Order().FirstNotice, "repairing");
    EXPECT_TRUE(action->EntersTarget());
    // The repairer has to get from (1, 1) to the wall at (4, 4) before Repair is called; the tick
    // count leaves time for the walk.
    w.Tick(200);
    EXPECT_EQ(w.Link().repairedBy, w.repairer);
    EXPECT_EQ(w.Link().entryMode, 5);
}

} // namespace StructureRepairCommandTests
} // namespace Veltor::Common

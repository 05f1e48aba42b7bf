/*
 * Exercises what a charged ability does around its timer: choosing footprint cells, announcing
 * creation and use, playing the owner's sounds, marking the target and checking its configured
 * charge. World tests change the shared configuration first, then call Start and make casters for
 * the viewer, an ally or an enemy. Ability methods are mostly called directly instead of waiting
 * for a charge, and their results are read from logs of notices and listener calls, a sound
 * counter and the highlight list.
 */
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"

#include "Veltor.Game/Support/Errors.h"

#include "../Combat/ReactionWorld.h"
#include "../Flags/HeardSounds.h"
#include "ChargeWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ChargedAbilityTests {

using Testing::ChargeWorld;
using Log = std::vector<std::string>;

std::vector<PackedCell> Cells(PackedCell centre, std::string footprint, Int2Pair size) {
    std::vector<PackedCell> cells;
    for (PackedCell cell : ChargedAbility::FootprintCells(centre, std::move(footprint), size)) cells.push_back(cell);
    return cells;
}

TEST(ChargedAbilityTest, FootprintCellsAreTheMarkedCellsAroundTheCentre) {
    struct Case {
        const char* Name;
        std::string Footprint;
        Int2Pair Size;
        std::vector<PackedCell> Expected;
    };
    // The text is read row by row from a corner that lies (size - 1) / 2 cells, rounded down,
    // before the centre. For four by four that is 10 - 1 = 9, so the last of the 16 characters,
    // index 15, is column 3, row 3 and gives (12, 12). Just the lower-case x marks a cell: the
    // capital X in the row by row case is left out of the expected list.
    const Case cases[] = {
        {"the middle of three by three", "____x____", {3, 3}, {PackedCell(10, 10)}},
        {"four by four: the corner is (9, 9)", "x______________x", {4, 4}, {PackedCell(9, 9), PackedCell(12, 12)}},
        {"two by one", "xx", {2, 1}, {PackedCell(10, 10), PackedCell(11, 10)}},
        {"row by row",
         "x__"
         "_x_"
         "__X",
         {3, 3},
         {PackedCell(9, 9), PackedCell(10, 10)}},
        {"a short text marks nothing past its end", "xx", {3, 3}, {PackedCell(9, 9), PackedCell(10, 9)}},
        {"no width", "xxxx", {0, 3}, {}},
        {"a negative height", "xxxx", {2, -1}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<PackedCell> cells = Cells(PackedCell(10, 10), c.Footprint, c.Size);
        EXPECT_EQ(cells, c.Expected) << c.Name;
        for (PackedCell cell : cells) EXPECT_EQ(cell.Layer(), 0) << c.Name;
    }
}

TEST(ChargedAbilityTest, ItsCreationIsAnnouncedOnlyToALocalParticipantThatDoesNotOwnIt) {
    ChargeWorld t;
    t.Start();
    t.Caster();
    EXPECT_EQ(t.TakeNotices(), Log{});
    t.Make("caster", t.w.enemy);
    EXPECT_EQ(t.TakeNotices(), Log{"Multi0 hears created"});
}

TEST(ChargedAbilityTest, TheOwnersSoundsAreHeardOnlyWhereTheOwnerPlays) {
    Testing::HeardSounds sounds{"start.wav", "created.wav"};
    ChargeWorld t;
    t.ability->ChargeStartSound = "start.wav";
    t.ability->CreatedSound = "created.wav";
    t.Start();
    SimEntity& ours = t.Caster();
    EXPECT_EQ(sounds.Count(), 0u);
    SimEntity& theirs = t.Make("caster", t.w.enemy);
    EXPECT_EQ(sounds.Count(), 1u) << "the creation of the enemy's ability, for the local participant";
    // The charge start is called by hand, so no ticks are needed. The count must stay at 1 here
    // and rise just for the caster whose owner is the local participant.
    t.AbilityOf(theirs).OnChargeStarted(theirs, t.ability->CommandName);
    EXPECT_EQ(sounds.Count(), 1u) << "addressed to the enemy, who does not play here";
    t.AbilityOf(ours).OnChargeStarted(ours, t.ability->CommandName);
    EXPECT_EQ(sounds.Count(), 2u);
}

TEST(ChargedAbilityTest, TheUseIsAnnouncedToTheLocalParticipantBySide) {
    ChargeWorld t;
    t.ability->OwnSideUseLine = "ours";
    t.Start();
    ChargedAbility& ours = t.AbilityOf(t.Caster());
    ChargedAbility& allied = t.AbilityOf(t.Make("caster", t.w.ally));
    ChargedAbility& theirs = t.AbilityOf(t.Make("caster", t.w.enemy));
    // Making the enemy's caster has already left a creation notice, so the log is emptied before
    // the uses are recorded.
    t.TakeNotices();
    ours.AnnounceUse();
    allied.AnnounceUse();
    theirs.AnnounceUse();
    EXPECT_EQ(t.TakeNotices(), (Log{"Multi0 hears own use", "Multi0 reads ours", "Multi0 hears own use",
                                    "Multi0 reads ours", "Multi0 hears other use"}));
}

TEST(ChargedAbilityTest, CarryingOutHighlightsTheTargetWhenAskedAndAlwaysTellsTheListeners) {
    enum class Aim { Cell, Nothing, PositionlessEntity };
    struct Case {
        const char* Name;
        bool ShowHighlight;
        Aim Target;
        bool Highlighted;
    };
    const Case cases[] = {
        {"highlight", true, Aim::Cell, true},
        {"no highlight asked", false, Aim::Cell, false},
        {"a command without a target", true, Aim::Nothing, false},
        {"an entity without a position", true, Aim::PositionlessEntity, false},
    };
    for (const Case& c : cases) {
        ChargeWorld t;
        t.ability->ShowHighlight = c.ShowHighlight;
        t.ability->HighlightDuration = 60;
        t.Start();
        SimEntity& caster = t.Caster();
        ChargedAbility& ability = t.AbilityOf(caster);
        auto own = t.w.viewer->ParticipantEntity()->shared_from_this();
        CommandRecord command = t.Command(ability.TimerKey(), PackedCell(3, 4));
        // The two special aims replace the cell command built above but keep the same timer key
        // and issuer, so the missing target position is what differs. The radar stands for an
        // entity that cannot say where it is.
        if (c.Target == Aim::Nothing) command = CommandRecord::CreateBasic(ability.TimerKey(), own, false);
        if (c.Target == Aim::PositionlessEntity)
            command = CommandRecord::CreateWithTarget(
                ability.TimerKey(), own, CommandTarget::Entity(t.Make("radar", t.w.viewer).shared_from_this()), false);
        ability.CarryOut(caster, command, *t.manager);
        EXPECT_EQ(t.TakeHeard(), Log{std::to_string(caster.ID()) + " carried out"}) << c.Name;
        // An assertion instead of an expectation, because front() below must not be called on an
        // empty list. The listeners were checked before it, so that check covers the cases without
        // a highlight too.
        ASSERT_EQ(t.highlights->Markers().size(), c.Highlighted ? 1u : 0u) << c.Name;
        if (!c.Highlighted) {
            EXPECT_EQ(ability.LastHighlight(), nullptr) << c.Name;
            continue;
        }
        const TimedHighlight& entry = *t.highlights->Markers().front();
        EXPECT_EQ(entry.Position, t.World().Map()->CellCentre(PackedCell(3, 4)));
        EXPECT_EQ(entry.Colour, t.w.viewer->Colour());
        EXPECT_EQ(entry.Duration, 60);
        EXPECT_EQ(ability.LastHighlight(), &entry);
        ASSERT_EQ(t.World().ViewingParticipant(), t.w.viewer);
        EXPECT_EQ(t.highlights->LastPosition(), entry.Position) << "the issuer is allied with the viewer";
    }
}

TEST(ChargedAbilityTest, AHighlightOfAnIssuerNotAlliedWithTheViewerIsKeptButNotShown) {
    ChargeWorld t;
    t.ability->ShowHighlight = true;
    t.Start();
    SimEntity& caster = t.Make("caster", t.w.enemy);
    ChargedAbility& ability = t.AbilityOf(caster);
    // The subject of the command is the enemy's caster, which makes the enemy the issuer. The
    // marker is still stored, but no last position is offered to the viewer.
    const CommandRecord command =
        CommandRecord::CreateWithTarget(ability.TimerKey(), caster.shared_from_this(),
                                        CommandTarget::Cell(*t.World().Map(), PackedCell(3, 4), 0), false);
    ability.CarryOut(caster, command, *t.manager);
    EXPECT_EQ(t.highlights->Markers().size(), 1u);
    EXPECT_FALSE(t.highlights->LastPosition().has_value());
}

TEST(ChargedAbilityTest, TheRulesKeepTheChargeWithinWhatItsHundredthsCanHold) {
    const auto rules = Testing::RulesWithWeapons({}, {});
    const int32_t max = ChargedAbilityConfig::MaxChargeTicks;
    for (int32_t ticks : {0, 250, max}) {
        Testing::PlainAbilityConfig config;
        config.ChargeTicks = ticks;
        EXPECT_NO_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{})) << ticks;
    }
    // These are the nearest values outside the accepted range, whose ends 0 and max pass above.
    // The sum max + 1 is computed in int32_t, so MaxChargeTicks has to stay below the largest
    // int32_t.
    for (int32_t ticks : {-1, max + 1}) {
        Testing::PlainAbilityConfig config;
        config.ChargeTicks = ticks;
        EXPECT_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}), ContentError) << ticks;
    }
}

} // namespace ChargedAbilityTests
} // namespace Veltor::Common

/*
 * Checks how typed chat lines and map clicks become commands: when a click mode is left, how a
 * number is read, which owners receive a command and which clicked entity does. The tests for
 * leaving and for numbers call static functions on plain values and need no world. The others
 * build a ChatWorld and place units straight into its fake selection or into a hit list. Chat
 * commands are then read back from the recorder, while the click mode returns its commands to the
 * caller.
 */
#include "Veltor.Mods.Common/UI/InputModes/EntityClickCommandMode.h"
#include "Veltor.Mods.Common/World/ChatCommands.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"
#include "Veltor.Mods.Common/World/OwnerWideChatCommand.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Helpers/RulesWorld.h"
#include "SelectionFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

namespace Veltor::Common {
namespace ChatAndClickSelectorTests {

using Testing::RulesWorld;
using Selected = Testing::FakeSelection;
using Recorded = Testing::RecordedCommands;

struct ChatWorld : RulesWorld {
    ChatWorld() {
        // The recorder and the selection part are set before Start, and the selection is looked up
        // after it, once there is a world entity to ask.
        commands = &recorded;
        worldParts.push_back([] { return std::make_unique<Selected>(); });
        Start();
        selection = World().WorldEntity()->GetOrDefault<Selected>();
        enemy->BuildParticipantEntity({});
        ally->BuildParticipantEntity({});
    }
    Recorded recorded;
    Selected* selection = nullptr;
};

// Commands made here differ only in their name, so a different answer can come only from the name.
CommandRecord Named(std::string_view name) { return CommandRecord::CreateBasic(std::string(name), nullptr, false); }

TEST(CommandInputModeLeaving, OnlyMovesAndLandingsKeepAForcedMoveMode) {
    EXPECT_FALSE(CommandInputMode::IsLeavingCommand(nullptr));
    const CommandRecord move = Named("Move"), land = Named("Land"), attack = Named("Attack"), lower = Named("move");
    EXPECT_FALSE(CommandInputMode::IsLeavingCommand(&move));
    EXPECT_FALSE(CommandInputMode::IsLeavingCommand(&land));
    EXPECT_TRUE(CommandInputMode::IsLeavingCommand(&attack));
    EXPECT_TRUE(CommandInputMode::IsLeavingCommand(&lower)) << "names are ordinal";

    struct Case {
        int32_t modifier;
        bool leaveFlag;
        std::vector<CommandRecord> issued;
        bool leaves;
    };
    // With modifier 4 the issued commands decide: the attack in {move, attack} ends the mode,
    // while {move, land} and an empty list keep it. With 1 or 2 the mode ends even after a lone
    // move or nothing at all. With leaveFlag false even an attack keeps it.
    const Case cases[] = {
        {4, true, {move, move}, false},
        {4, true, {move, land}, false},
        {4, true, {move, attack}, true},
        {4, true, {}, false},
        {1, true, {}, true},
        {2, true, {move}, true},
        {1, false, {attack}, false},
        {4, false, {attack}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandInputMode::ShouldLeaveAfterIssue(c.modifier, c.leaveFlag, c.issued), c.leaves)
            << c.modifier << " " << c.leaveFlag << " " << c.issued.size();
}

TEST(ChatCommandsTest, TheNumberIsReadWithoutEverRaising) {
    struct Case {
        std::string_view text;
        std::optional<int32_t> value;
    };
    // Outer blanks and one leading sign are accepted; a bare sign, inner blanks, trailing letters
    // and non-ASCII digits are not. Out of range gives no value instead of wrapping: 2147483647 is
    // read and 2147483648 is refused, while the negative side reaches one further, to -2147483648.
    const Case cases[] = {
        {"500", 500},
        {"  -20\t", -20},
        {"+7", 7},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"-2147483649", std::nullopt},
        {"١٢", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatCommands::ParseInteger(c.text), c.value) << c.text;
    EXPECT_EQ(ChatCommands::HelpSortKey("reveal"), "reveal");
    // The order is ordinal, so the capital H of "Help" sorts before the g of "givecash", and
    // "Help" and "help" remain two entries.
    EXPECT_EQ(ChatCommands::InHelpOrder({"reveal", "givecash", "Help", "help"}),
              (std::vector<std::string>{"Help", "givecash", "help", "reveal"}));
}

TEST(OwnerWideChatCommandTest, OneCommandPerOwnerOfTheSelection) {
    ChatWorld w;
    // Units 0, 3, 6 and 9 go to the enemy and the other six to the ally, so ten selected units
    // must shrink to two commands, the enemy's first.
    for (int32_t i = 0; i < 10; ++i)
        w.selection->members.push_back(w.Unit(i % 3 == 0 ? w.enemy : w.ally, Int3Position(2048, 2048, 0)));
    // The last argument says whether a number is required: reveal is sent with empty text, while
    // cash sends nothing for it.
    OwnerWideChatCommand reveal(w.World(), std::string(OwnerWideChatCommand::RevealCommand), false);
    OwnerWideChatCommand cash(w.World(), std::string(OwnerWideChatCommand::CashCommand), true);

    reveal.HandleCommand("reveal", "");
    ASSERT_EQ(w.recorded.issued.size(), 2u);
    // In the order the selection first names the owners.
    EXPECT_EQ(w.recorded.issued[0].Subject().get(), w.enemy->ParticipantEntity());
    EXPECT_EQ(w.recorded.issued[1].Subject().get(), w.ally->ParticipantEntity());
    EXPECT_EQ(w.recorded.issued[0].Name(), OwnerWideChatCommand::RevealCommand);

    w.recorded.issued.clear();
    for (std::string_view bad : {"", "lots", "-", "99999999999"}) cash.HandleCommand("givecash", bad);
    EXPECT_TRUE(w.recorded.issued.empty());
    cash.HandleCommand("givecash", " -250 ");
    ASSERT_EQ(w.recorded.issued.size(), 2u);
    for (const CommandRecord& c : w.recorded.issued) {
        EXPECT_EQ(c.Name(), OwnerWideChatCommand::CashCommand);
        // The amount travels in an unsigned field, so a negative one is recovered by casting back
        // to int32_t.
        EXPECT_EQ(static_cast<int32_t>(c.ExtraData()), -250);
    }

    // A unit without an owner has no owner entity to return, and the lookup raises instead of
    // returning null.
    SimEntity* stray = w.Unit(nullptr, Int3Position(2048, 2048, 0));
    EXPECT_THROW(ChatCommands::OwnerEntityOf(*stray), NullReferenceError);
}

// Suits entities that carry the marker the test gives them.
class Marker final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Marker>("ClickTestMarker");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Supplies only the suitability test; the mouse button, the ownership check and the choice among
// several hits stay with the base class.
class MarkedClickMode final : public EntityClickCommandMode {
public:
    explicit MarkedClickMode(HitSource hits) : EntityClickCommandMode("Deploy", std::move(hits)) {}

protected:
    bool HasSuitableComponent(const SimEntity& entity) const override {
        return entity.GetOrDefault<Marker>() != nullptr;
    }
};

TEST(EntityClickCommandModeTest, CommandsTheFirstOwnSuitableEntityHit) {
    ChatWorld w;
    // Builds a new list on each call, because the parts are held by unique_ptr and cannot be
    // shared between units.
    auto marked = [] {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Marker>());
        return parts;
    };
    SimEntity* foreign = w.Unit(w.enemy, Int3Position(2048, 2048, 0), marked());
    SimEntity* plain = w.Unit(w.viewer, Int3Position(2048, 2048, 0));
    SimEntity* own = w.Unit(w.viewer, Int3Position(2048, 2048, 0), marked());
    SimEntity* second = w.Unit(w.viewer, Int3Position(2048, 2048, 0), marked());
    // The order matters: foreign fails on its owner and plain on the missing marker, so own is the
    // first to pass both. The equally suitable second shows that the search stops there.
    std::vector<SimEntity*> hits = {foreign, plain, own, second};
    // The list is captured by reference, so assigning to hits later changes what this same mode
    // finds.
    MarkedClickMode mode([&](SimulationWorld&, const PointerInput&) { return hits; });

    PointerInput click;
    click.Buttons = PointerButtons::Left;
    std::vector<CommandRecord> got;
    for (const CommandRecord& c : mode.CommandsFor(w.World(), PackedCell(2, 2), Int2Pair(0, 0), click))
        got.push_back(c);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Name(), "Deploy");
    EXPECT_EQ(got[0].Subject().get(), own);
    EXPECT_FALSE(got[0].Queued());
    EXPECT_EQ(got[0].Target().RawKind(), TargetKind::None);

    click.Buttons = PointerButtons::Right;
    int count = 0;
    for (const CommandRecord& c : mode.CommandsFor(w.World(), PackedCell(2, 2), Int2Pair(0, 0), click))
        count += !c.Name().empty();
    EXPECT_EQ(count, 0);
    hits = {foreign, plain};
    click.Buttons = PointerButtons::Left;
    for (const CommandRecord& c : mode.CommandsFor(w.World(), PackedCell(2, 2), Int2Pair(0, 0), click))
        count += !c.Name().empty();
    EXPECT_EQ(count, 0);
    // A missing hit source is refused at construction, not at the first click.
    EXPECT_THROW(MarkedClickMode(nullptr), ArgumentNullError);
}

} // namespace ChatAndClickSelectorTests
} // namespace Veltor::Common

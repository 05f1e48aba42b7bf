/*
 * Tests an input mode that turns a primary click on a cell into one named command and makes a call
 * on the world along the way. The mode returns a lazy sequence: building it does nothing, and
 * going through it makes the call and yields the command, if there is one. The tests record each
 * call and compare it with the number of commands. They also check what the command carries, that
 * nothing is drawn, and which constructor arguments are rejected.
 */
#include "Veltor.Mods.Common/UI/InputModes/CellCommandInputMode.h"

#include "Veltor.Game/Simulation/CommandTarget.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace CellCommandInputModeTests {

// A started world with a local participant, whose own entity becomes the subject of the commands.
struct ModeWorld {
    ModeWorld() {
        rules.Start();
        rules.World().SetLocalParticipant(rules.viewer);
    }
    // The callback captures this, so the ModeWorld must outlive the mode and stay where it is. It
    // logs the world it was given, which lets a test check both how often and with what it was
    // called.
    CellCommandInputMode Mode() {
        return CellCommandInputMode("PlaceBeacon", [this](SimulationWorld& world) { calls.push_back(&world); });
    }
    Testing::RulesWorld rules;
    std::vector<SimulationWorld*> calls;
};

// Takes the sequence by non-const reference because iterating advances it. Going through it a
// second time runs everything again, including the call.
std::vector<CommandRecord> Collect(CellCommandSequence& sequence) {
    std::vector<CommandRecord> out;
    for (const CommandRecord& record : sequence) out.push_back(record);
    return out;
}

TEST(CellCommandInputModeTests, OnlyThePrimaryButtonCommandsButEveryInputMakesTheWorldCall) {
    struct Case {
        PointerButtons Button;
        std::size_t Commands;
    };
    const Case cases[] = {
        {PointerButtons::Left, 1}, {PointerButtons::Right, 0}, {PointerButtons::Middle, 0}, {PointerButtons::None, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Button));
        // A fresh world per case, so calls counts from zero.
        ModeWorld w;
        CellCommandInputMode mode = w.Mode();
        PointerInput input;
        input.Buttons = c.Button;
        CellCommandSequence commands = mode.Commands(w.rules.World(), PackedCell(3, 4), {}, input);
        EXPECT_TRUE(w.calls.empty()); // nothing runs before the first advance
        EXPECT_EQ(Collect(commands).size(), c.Commands);
        // One call even where no command came out, as with the right button.
        ASSERT_EQ(w.calls.size(), 1u);
        EXPECT_EQ(w.calls[0], &w.rules.World());
    }
}

TEST(CellCommandInputModeTests, TheCommandIsALocalUnqueuedOrderOfTheOwnEntityAtTheCell) {
    ModeWorld w;
    CellCommandInputMode mode = w.Mode();
    PointerInput input;
    input.Buttons = PointerButtons::Left;
    input.Modifiers = ModifierKeys::Shift;
    CellCommandSequence commands = mode.Commands(w.rules.World(), PackedCell(3, 4), {50, 60}, input);
    std::vector<CommandRecord> first = Collect(commands);
    // The second pass gives an equal command and a second call, so a caller that iterates twice
    // causes the world call twice.
    std::vector<CommandRecord> second = Collect(commands);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(w.calls.size(), 2u);
    for (const CommandRecord* record : {&first[0], &second[0]}) {
        EXPECT_EQ(record->Name(), "PlaceBeacon");
        EXPECT_EQ(record->Subject().get(), w.rules.viewer->ParticipantEntity());
        EXPECT_EQ(record->Target().Kind(), TargetKind::Terrain);
        EXPECT_EQ(record->Target().Cell(), PackedCell(3, 4));
        EXPECT_EQ(record->Target().SubCell(), uint8_t{0});
        // Shift is held in this input, yet the command is not queued: the mode ignores modifiers.
        EXPECT_FALSE(record->Queued());
        EXPECT_TRUE(record->Silent());
    }
}

TEST(CellCommandInputModeTests, DrawsNothingAndRefusesAModeWithoutNameOrCall) {
    ModeWorld w;
    CellCommandInputMode mode = w.Mode();
    EXPECT_TRUE(mode.WorldRenderables(w.rules.World())->Items().empty());
    EXPECT_TRUE(mode.ScreenRenderables(w.rules.World())->Items().empty());
    EXPECT_TRUE(mode.Annotations(w.rules.World())->Items().empty());
    // An empty name and a missing call raise different error types, checked apart here.
    EXPECT_THROW(CellCommandInputMode("", [](SimulationWorld&) {}), ArgumentError);
    EXPECT_THROW(CellCommandInputMode("PlaceBeacon", nullptr), ArgumentNullError);
}

} // namespace CellCommandInputModeTests
} // namespace Veltor::Common

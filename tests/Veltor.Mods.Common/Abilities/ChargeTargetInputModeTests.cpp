/*
 * Drives the targeting mode inside a small rules world and checks what it does with pointer input,
 * when it gives way to another mode, which cursor it shows and what it does to the selection.
 * Tests build an AimingWorld, install the mode with Enter and feed it events through Input, which
 * gathers the commands without delivering them. The end of aiming is seen through Mode(), which
 * turns null once the world's input mode is no longer a ChargeTargetInputMode.
 */
#include "Veltor.Mods.Common/Abilities/ChargeTargetInputMode.h"

#include "Veltor.Game/Application/PassiveInputMode.h"
#include "Veltor.Game/Content/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/UnsyncedRegion.h"
#include "Veltor.Game/Support/TypeRegistry.h"

#include "TestSupport/MemoryPackage.h"

#include "ChargeWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace {

void RegisterPassive(TypeRegistry& r) { r.Add<PassiveInputMode>(); }

// A charge world whose default input mode is the passive one, with one
// caster of a ready ability.
class AimingWorld {
public:
    // BeginsReady has to be set before Start builds the world from the configuration. The closing
    // Tick matters too: a timer that begins ready still reports ready only after its first tick,
    // and without that the mode would find nothing to aim.
    AimingWorld() {
        t.ability->BeginsReady = true;
        t.Start();
        registry_.AddModule(TypeRegistry::EngineModuleName, &RegisterPassive);
        manifest_ = std::make_unique<ContentManifest>(
            "p",
            Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"
                                                               "DefaultInputMode: PassiveInputMode\n"}}),
            "manifest.yaml");
        creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
        // Gives the world a mode to fall back on when aiming ends. The manifest names it as text,
        // so the type must already be registered for the creator to find it.
        t.World().UseDefaultInputMode(*manifest_, *creator_);
        t.World().UseGameSettings(settings);
        t.Caster();
        t.Tick();
    }
    template <class F>
    void Unsynced(F&& f) {
        UnsyncedRegion::Run(false, &t.World(), std::forward<F>(f));
    }
    // The command name serves as the timer key here because the configuration leaves PerEntityKey
    // off; with it on, the key would also carry the entity's ID.
    void Enter() {
        Unsynced([&] {
            t.World().SetInputMode(std::make_unique<ChargeTargetInputMode>(
                t.ability->CommandName, *t.manager, *t.ability, ChargeTargetInputMode::PrimaryButton));
        });
    }
    // Null means that another mode, such as the passive one, is installed, so callers read null as
    // "aiming has ended".
    ChargeTargetInputMode* Mode() { return dynamic_cast<ChargeTargetInputMode*>(t.World().InputMode()); }
    // Needs the mode to be installed, as Mode() is dereferenced without a check. The records are
    // copied out while still inside the unsynced region, so the result stays usable after the mode
    // has ended.
    std::vector<CommandRecord> Input(PointerEventKind kind, PointerButtons button, PackedCell cell) {
        std::vector<CommandRecord> commands;
        PointerInput input;
        input.Kind = kind;
        input.Buttons = button;
        Unsynced([&] {
            for (const CommandRecord& c : Mode()->Order(t.World(), cell, Int2Pair{}, input)) commands.push_back(c);
        });
        return commands;
    }

    Testing::ChargeWorld t;
    GameSettings settings;

private:
    TypeRegistry registry_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> creator_;
};

TEST(ChargeTargetInputModeTest, OnePressGivesOneCommandAndEveryPressOrReleaseEndsTheMode) {
    struct Case {
        const char* Name;
        PointerEventKind Kind;
        PointerButtons Button;
        PackedCell Cell;
        bool Commands;
        bool Ends;
    };
    // Ending the mode and giving a command are separate outcomes: a right press at (3, 4) ends it
    // with no command, and so does a left press at (0, 4), where column 0 is outside the playable
    // bounds. A press already ends the mode, so the release that follows it goes to the next mode
    // and cannot give a second command.
    const Case cases[] = {
        {"select press on the map", PointerEventKind::Down, PointerButtons::Left, PackedCell(3, 4), true, true},
        {"other button", PointerEventKind::Down, PointerButtons::Right, PackedCell(3, 4), false, true},
        {"off the map", PointerEventKind::Down, PointerButtons::Left, PackedCell(0, 4), false, true},
        {"select release", PointerEventKind::Up, PointerButtons::Left, PackedCell(3, 4), true, true},
        {"a move", PointerEventKind::Move, PointerButtons::Left, PackedCell(3, 4), false, false},
        {"a scroll", PointerEventKind::Scroll, PointerButtons::None, PackedCell(3, 4), false, false},
    };
    for (const Case& c : cases) {
        AimingWorld a;
        a.Enter();
        const std::vector<CommandRecord> commands = a.Input(c.Kind, c.Button, c.Cell);
        EXPECT_EQ(a.Mode() == nullptr, c.Ends) << c.Name;
        // Must be an ASSERT: front() below is undefined on an empty vector.
        ASSERT_EQ(commands.size(), c.Commands ? 1u : 0u) << c.Name;
        if (!c.Commands) continue;
        const CommandRecord& command = commands.front();
        EXPECT_EQ(command.Name(), a.t.ability->CommandName);
        // The subject is the participant's entity, not the caster; which caster acts is settled
        // later, when the timer carries the command out.
        EXPECT_EQ(command.Subject().get(), a.t.w.viewer->ParticipantEntity());
        EXPECT_EQ(command.Target().Cell(), PackedCell(3, 4));
        EXPECT_EQ(command.Target().SubCell(), 0);
        EXPECT_FALSE(command.Queued());
        EXPECT_TRUE(command.Silent());
        EXPECT_EQ(command.ExtraData(), 0u);
    }
}

TEST(ChargeTargetInputModeTest, TheModeLastsWhileItsTimerIsReady) {
    AimingWorld a;
    a.Enter();
    a.Unsynced([&] { a.Mode()->Tick(a.t.World()); });
    ASSERT_NE(a.Mode(), nullptr) << "ready";
    // Carrying out the command restarts the charge, but the mode finds that out only when it is
    // ticked, hence the second Tick below.
    a.t.w.viewer->ParticipantEntity()->DeliverCommand(a.t.Command(a.t.ability->CommandName, PackedCell(3, 4)));
    ASSERT_FALSE(a.t.Timer()->IsReady());
    a.Unsynced([&] { a.Mode()->Tick(a.t.World()); });
    EXPECT_EQ(a.Mode(), nullptr) << "charging again";

    AimingWorld gone;
    gone.Enter();
    // The caster is the last entity made, so it is kept.back(). It is the timer's one source, and
    // its removal drops the timer while the mode is still installed.
    gone.t.World().RemoveEntity(*gone.t.w.kept.back());
    ASSERT_EQ(gone.t.Timer(), nullptr);
    gone.Unsynced([&] { gone.Mode()->Tick(gone.t.World()); });
    EXPECT_EQ(gone.Mode(), nullptr) << "no timer";
}

TEST(ChargeTargetInputModeTest, TheCursorSaysWhetherTheCellIsOnTheMap) {
    AimingWorld a;
    a.Enter();
    PointerInput input;
    // The two queries differ in the cell alone: column 3 is on the map, column 30 is beyond it.
    EXPECT_EQ(a.Mode()->CursorAt(a.t.World(), PackedCell(3, 4), {}, input), "ability");
    EXPECT_EQ(a.Mode()->CursorAt(a.t.World(), PackedCell(30, 4), {}, input), "generic-blocked");
}

TEST(ChargeTargetInputModeTest, TheLeftButtonCommandStyleClearsTheSelection) {
    for (bool leftCommands : {false, true}) {
        AimingWorld a;
        // Has to come before Enter, since the selection is compared right after it with no tick
        // between. The world was handed this same settings object, so a change made after
        // construction still counts.
        a.settings.LeftButtonCommands = leftCommands;
        auto& selection = a.t.World().WorldEntity()->Get<SelectionSet>();
        selection.Add(*a.t.w.kept.back());
        a.Enter();
        EXPECT_EQ(selection.SelectionSize(), leftCommands ? 0 : 1);
    }
}

} // namespace
} // namespace Veltor::Common

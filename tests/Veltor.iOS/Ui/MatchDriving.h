#pragma once

// Driving a skirmish as a player does: from the main menu to a running
// match against a computer player, the world that runs it, and the texts
// the match screen shows.

#include "LobbyDriving.h"
#include "UiDriver/UiDriver.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/EntityComponentPair.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing::MatchDriving {

// The world of the running match, once it has played a frame.
inline SimulationWorld* RunningWorld() {
    FrameCommandManager* manager = ApplicationCore::CurrentManager();
    SimulationWorld* world = manager != nullptr ? manager->World() : nullptr;
    if (world == nullptr || !manager->IsGameRunning() || world->FrameNumber() < 1) return nullptr;
    return world;
}

// Waits up to this many frames for the test to hold.
inline bool WaitUntil(UiDriver& ui, const std::function<bool()>& test, int32_t frames) {
    for (int32_t frame = 0; frame <= frames && ui.Running(); ++frame) {
        if (test()) return true;
        ui.Frames(1);
    }
    return false;
}

// How many entities the local player has selected.
inline int32_t SelectedCount(UiDriver& ui) {
    int32_t selected = 0;
    ui.OnGameThread([&selected] {
        if (SimulationWorld* world = RunningWorld()) selected = Common::SelectionSet::OfWorld(*world).SelectionSize();
    });
    return selected;
}

// The selected entities that are doing something; only those of a kind
// whose name ends so, when one is given (a gatherer in the selection is
// never idle).
inline int32_t BusySelected(UiDriver& ui, std::string_view kind = {}) {
    int32_t busy = 0;
    ui.OnGameThread([&busy, kind] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            const SimEntity& entity = *pair.Entity;
            if (!kind.empty() && (entity.Descriptor() == nullptr || !entity.Descriptor()->Name().ends_with(kind)))
                continue;
            if (Common::SelectionSet::OfWorld(*world).Contains(entity) && !entity.IsIdle()) ++busy;
        }
    });
    return busy;
}

// Draws frames until a match runs (started from the lobby, say); false when
// none runs within the frames.
inline bool WaitForRunningMatch(UiDriver& ui, int32_t frames = 600) {
    bool running = false;
    for (int32_t frame = 0; frame < frames && !running; ++frame) {
        ui.OnGameThread([&running] { running = RunningWorld() != nullptr; });
        if (!running) ui.Frames(1);
    }
    return running;
}

// Draws frames until the running world has played this many ticks more,
// so that a step of a test gets the same game time however fast frames are
// drawn (at most 50 frames a tick, in case the world stops).
inline void PlayTicks(UiDriver& ui, int32_t ticks) {
    const auto frameNumber = [&ui] {
        int32_t number = -1;
        ui.OnGameThread([&number] {
            if (SimulationWorld* world = RunningWorld()) number = world->FrameNumber();
        });
        return number;
    };
    const int32_t until = frameNumber() + ticks;
    for (int32_t frame = 0; frame < 50 * ticks && ui.Running() && frameNumber() < until; ++frame) ui.Frames(1);
}

// Stops the running world as the player's pause command does, and draws
// frames until it stands still; false when it does not within the frames.
// What a test reads off the screen then stays where it was read.
inline bool PauseMatch(UiDriver& ui, int32_t frames = 300) {
    bool paused = false;
    ui.OnGameThread([] {
        if (SimulationWorld* world = RunningWorld()) world->RequestPause(true);
    });
    for (int32_t frame = 0; frame < frames && ui.Running() && !paused; ++frame) {
        ui.OnGameThread([&paused] {
            SimulationWorld* world = RunningWorld();
            paused = world != nullptr && world->Paused();
        });
        if (!paused) ui.Frames(1);
    }
    return paused;
}

inline std::optional<std::string> ShownText(UiDriver& ui, std::string_view id) {
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* widget = tree.Find(id);
    return widget != nullptr && widget->Shown ? widget->Text : std::nullopt;
}

inline bool WaitForText(UiDriver& ui, std::string_view id, std::string_view text, int32_t frames = 400) {
    for (int32_t frame = 0; frame <= frames && ui.Running(); ++frame) {
        if (ShownText(ui, id) == text) return true;
        ui.Frames(1);
    }
    ADD_FAILURE() << id << " never read '" << text << "' (it reads '" << ShownText(ui, id).value_or("nothing") << "')";
    ui.SaveFrame("missing-" + std::string(id));
    return false;
}

// Leave the match from its open menu, and confirm when the program asks.
inline void LeaveMatch(UiDriver& ui) {
    ASSERT_TRUE(ui.Click("LEAVE_MATCH"));
    for (int32_t frame = 0; frame < 30; ++frame) {
        const UiDriver::Widget tree = ui.Tree();
        if (const UiDriver::Widget* confirm = tree.Find("CONFIRM_BUTTON"); confirm != nullptr && confirm->Shown) {
            ui.Click("CONFIRM_BUTTON");
            break;
        }
        ui.Frames(1);
    }
}

// The computer player gives up through the order its controller sends for
// it, and the outcome screen says the player won.
inline void WinBySurrender(UiDriver& ui) {
    ASSERT_TRUE(ui.OnGameThread([] {
        SimulationWorld* world = RunningWorld();
        ASSERT_NE(world, nullptr);
        const ParticipantObject* local = world->LocalParticipant();
        SimEntity* enemy = nullptr;
        for (ParticipantObject* participant : world->Participants())
            if (participant != local && participant->Playable() && participant->IsBot())
                enemy = participant->ParticipantEntity();
        ASSERT_NE(enemy, nullptr);
        world->IssueCommand(CommandRecord::CreateBasic(std::string(Common::IndexedEntryList::SurrenderCommand),
                                                       enemy->shared_from_this(), false));
    }));
    ASSERT_TRUE(WaitForText(ui, "OBJECTIVE_STATUS", "Victory", 600));
}

// From the main menu to a running skirmish with a computer player (the
// slot menu's entry of that name) in the second seat; what the lobby sets
// before the start may be given.
inline void StartSkirmish(UiDriver& ui, std::string_view computer = "Computer",
                          const std::function<void()>& setUp = {}) {
    using Widget = UiDriver::Widget;
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("SINGLEPLAYER_BUTTON"));
    ASSERT_TRUE(ui.Click("SKIRMISH_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400));
    bool seated = false;
    for (int32_t attempt = 0; attempt < 200 && !seated; ++attempt) {
        const Widget tree = ui.Tree();
        const Widget* list = tree.Find("LOBBY_PLAYERS");
        std::vector<const Widget*> rows;
        if (list != nullptr)
            for (const Widget& row : list->Children)
                if (row.Shown && row.Find("NAME") != nullptr) rows.push_back(&row);
        if (rows.size() < 2) {
            ui.Frames(1);
            continue;
        }
        if (const Widget* faction = rows[1]->Find("FACTIONNAME"); faction != nullptr && faction->Shown) {
            seated = true;
            break;
        }
        const Widget* menu = rows[1]->Find("SLOT_OPTIONS");
        ASSERT_NE(menu, nullptr);
        ui.ClickAt({menu->Bounds.X + menu->Bounds.Width / 2, menu->Bounds.Y + menu->Bounds.Height / 2});
        ui.Frames(3);
        // The entry of the open list, scrolled into its view first: the
        // menu holds more entries than it shows.
        for (int32_t scroll = 0; scroll < 20; ++scroll) {
            const Widget open = ui.Tree();
            const std::vector<const Widget*> lists = LobbyDriving::AllShown(open, "LABEL_DROPDOWN_TEMPLATE");
            if (lists.empty()) break;
            const Widget& shown = *lists.back();
            const Widget* option = LobbyDriving::ShownWithText(shown, "LABEL", computer);
            if (option == nullptr) break;
            if (LobbyDriving::Inside(shown.Bounds, option->Bounds)) {
                LobbyDriving::ClickOn(ui, *option);
                break;
            }
            ui.Wheel({shown.Bounds.X + shown.Bounds.Width / 2, shown.Bounds.Y + shown.Bounds.Height / 2},
                     option->Bounds.Y > shown.Bounds.Y ? 1 : -1);
            ui.Frames(1);
        }
        ui.Frames(5);
    }
    ASSERT_TRUE(seated) << "a computer player takes the second seat";
    if (setUp) {
        setUp();
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(ui.Click("START_GAME_BUTTON"));
    ASSERT_TRUE(WaitForRunningMatch(ui)) << "the match runs";
    ASSERT_TRUE(ui.WaitForWidget("MENU_BUTTON", 300));
}

// Where the radar shows the cell; none without a radar.
inline std::optional<Int2Pair> OnRadar(UiDriver& ui, Int2Pair cell) {
    std::optional<Int2Pair> at;
    ui.OnGameThread([&at, cell] {
        if (auto* radar = WidgetRoot::Instance().Root().template GetById<Common::MinimapControl>("RADAR"))
            at = radar->CellToMinimap(PackedCell(cell.X, cell.Y));
    });
    return at;
}

} // namespace Veltor::Testing::MatchDriving

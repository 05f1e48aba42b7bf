// The computer players of three strengths, as a player meets them at the
// default window: the slot menu of a seat offers the easy, the normal and
// the hard computer; each takes the seat when chosen, as the bot type it
// names; and in the match started against the hard one, that participant
// plays with the hard computer's modules and no others.

#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/AI/Modules/AiBaseModule.h"
#include "Veltor.Mods.Common/AI/Modules/AiGathererManager.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilder.h"
#include "Veltor.Mods.Common/AI/Squads/AiSquadManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace ComputerStrengthUiTests {

using namespace WindowChecks;
using namespace LobbyDriving;
using Widget = UiDriver::Widget;

struct Strength {
    std::string_view Name;
    std::string_view BotType;
};
constexpr Strength Strengths[] = {{"Easy bot", "easy"}, {"Computer", "skirmish"}, {"Hard bot", "hard"}};

// The bot types of the lobby's computer players.
std::vector<std::string> SeatedBotTypes(UiDriver& ui) {
    std::vector<std::string> types;
    ui.OnGameThread([&types] {
        if (FrameCommandManager* manager = ApplicationCore::CurrentManager())
            for (const SessionClient& client : manager->GameSetup().Clients)
                if (client.Bot) types.push_back(*client.Bot);
    });
    return types;
}

// The texts of the open drop-down list's entries, scrolled out of its view
// or not.
std::set<std::string> OpenListEntries(UiDriver& ui) {
    std::set<std::string> entries;
    for (int32_t frame = 0; frame < 60 && entries.empty(); ++frame) {
        const Widget tree = ui.Tree();
        const std::vector<const Widget*> lists = AllShown(tree, "LABEL_DROPDOWN_TEMPLATE");
        if (!lists.empty())
            for (const Widget* label : AllShown(*lists.back(), "LABEL"))
                if (label->Text) entries.insert(*label->Text);
        if (entries.empty()) ui.Frames(1);
    }
    return entries;
}

// Which instances of each kind of AI module are switched on for the
// participant, by the kind's name.
template <class Module>
void EnabledInstances(const SimEntity& entity, std::string_view kind,
                      std::map<std::string, std::set<std::string>>& found) {
    std::set<std::string>& names = found[std::string(kind)];
    for (const Module& module : entity.All<Module>()) {
        const ConditionalComponent& component = module;
        if (!component.IsDisabled()) names.insert(component.Config().InstanceName);
    }
}

TEST(ComputerStrengthUiTest, TheSlotMenuOffersThreeStrengthsEachTakesTheSeatAndPlaysWithItsOwnModules) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    OpenSkirmishLobby(ui);
    if (HasFatalFailure()) return;

    {
        const std::vector<Widget> rows = SlotRows(ui);
        ASSERT_GE(rows.size(), 2u);
        const Widget* menu = rows[1].Find("SLOT_OPTIONS");
        ASSERT_NE(menu, nullptr);
        ClickOn(ui, *menu);
        const std::set<std::string> entries = OpenListEntries(ui);
        ui.SaveFrame("slot-menu");
        for (const Strength& strength : Strengths)
            EXPECT_TRUE(entries.contains(std::string(strength.Name))) << "the slot menu offers " << strength.Name;
        ui.Key(SDLK_ESCAPE);
        ui.Frames(3);
    }

    // Each strength in turn takes the second seat; the hard one stays.
    for (const Strength& strength : Strengths) {
        SCOPED_TRACE(strength.Name);
        const std::vector<Widget> rows = SlotRows(ui);
        ASSERT_GE(rows.size(), 2u);
        const Widget* menu = rows[1].Find("SLOT_OPTIONS");
        ASSERT_NE(menu, nullptr);
        ClickOn(ui, *menu);
        ASSERT_TRUE(ChooseOption(ui, "LABEL_DROPDOWN_TEMPLATE", strength.Name));
        EXPECT_TRUE(WaitForRows(ui, [&strength](const std::vector<Widget>& r) {
            return r.size() > 1 && ShownText(r[1], "FACTIONNAME").has_value() &&
                   ShownText(r[1], "SLOT_OPTIONS") == strength.Name;
        })) << "the seat shows the computer chosen";
        EXPECT_EQ(SeatedBotTypes(ui), std::vector<std::string>{std::string(strength.BotType)});
    }
    ui.SaveFrame("hard-seated");

    ASSERT_TRUE(ui.Click("START_GAME_BUTTON"));
    ASSERT_TRUE(MatchDriving::WaitForRunningMatch(ui)) << "the match runs";
    std::optional<std::string> botType;
    std::map<std::string, std::set<std::string>> enabled;
    ui.OnGameThread([&] {
        SimulationWorld* world = MatchDriving::RunningWorld();
        if (world == nullptr) return;
        for (ParticipantObject* participant : world->Participants()) {
            if (!participant->Playable() || !participant->IsBot() || participant->ParticipantEntity() == nullptr)
                continue;
            botType = participant->BotType();
            const SimEntity& entity = *participant->ParticipantEntity();
            EnabledInstances<Common::AiBaseModule>(entity, "base", enabled);
            EnabledInstances<Common::AiUnitBuilder>(entity, "units", enabled);
            EnabledInstances<Common::AiGathererManager>(entity, "gatherers", enabled);
            EnabledInstances<Common::AiSquadManager>(entity, "squads", enabled);
        }
    });
    EXPECT_EQ(botType, "hard");
    ASSERT_EQ(enabled.size(), 4u);
    for (const auto& [kind, names] : enabled) EXPECT_EQ(names, std::set<std::string>{"hard"}) << kind;
}

} // namespace ComputerStrengthUiTests
} // namespace Veltor::Testing

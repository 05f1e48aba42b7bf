#pragma once

// What the match screen's tests share: a loader that builds every window
// and widget in code (the confirmation dialog with its parts, everything
// else an empty container) and keeps what it loaded with which arguments,
// a command manager the test may make current, and a world of the kind and
// session the test chooses.

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Threading/DelayedActionQueue.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Screens/MatchMenuPanel.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "../Helpers/RulesWorld.h"
#include "../UI/KickDialogFixture.h"
#include "../UI/LobbyCallbackFixture.h"
#include "../UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::MatchMenuTesting {

using KickDialogTesting::AddChildWidget;

class ScreenLoader final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        auto widget = std::make_shared<ContainerWidget>();
        widget->Id = std::string(id);
        if (id == StandardDialogIds::TwoButtonTemplate) {
            AddChildWidget<TextLabelControl>(*widget, StandardDialogIds::Title);
            AddChildWidget<TextLabelControl>(*widget, StandardDialogIds::TextRow);
            AddChildWidget<ClickableControl>(*widget, StandardDialogIds::Confirm);
            AddChildWidget<ClickableControl>(*widget, StandardDialogIds::Cancel);
        }
        if (build) build(id, *widget);
        loads.emplace_back(id);
        loadedWith.push_back(args);
        if (parent != nullptr) parent->AddChild(widget);
        return widget;
    }
    // The arguments of the last load of the id.
    const WidgetArgs& ArgsOf(std::string_view id) const {
        for (std::size_t i = loads.size(); i-- > 0;)
            if (loads[i] == id) return loadedWith[i];
        throw std::out_of_range(std::string(id));
    }
    bool Loaded(std::string_view id) const { return std::find(loads.begin(), loads.end(), id) != loads.end(); }

    std::function<void(std::string_view, WidgetNode&)> build;
    std::vector<std::string> loads;
    std::vector<WidgetArgs> loadedWith;
};

// The confirmation dialog on top.
inline WidgetNode& Dialog() { return *WidgetRoot::Instance().TopWindow(); }
// Its rows' texts, one space between rows (a long line is broken at a
// space into rows).
inline std::string DialogText() {
    std::string text;
    for (const auto& child : Dialog().Children())
        if (child->Id == StandardDialogIds::TextRow)
            if (auto* label = TypeCast<TextLabelControl>(child.get()); label != nullptr && label->TextSource) {
                const std::string row = label->TextSource().value_or("");
                if (!text.empty() && !row.empty()) text += ' ';
                text += row;
            }
    return text;
}
inline void PressDialog(std::string_view button) { Dialog().GetByIdOrFail<ClickableControl>(button).Activated(); }

class ScreenTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        // An empty game-thread queue of its own: the tests count what they
        // schedule, and entries an earlier test left would count too.
        ReplaceSharedDelayedActionQueue();
        root.SetLoader(&loader);
        saved_ = CoreState();
        manager->SetGameSetup(std::make_unique<SessionInfo>());
        rules.commands = manager.get();
        MatchMenuPanel::ReturnOffered = false;
    }
    void TearDown() override {
        root.Reset();
        root.SetLoader(nullptr);
        SetCurrentFrameCommandManager(nullptr);
        ReplaceSharedDelayedActionQueue();
        MatchMenuPanel::ReturnOffered = false;
        CoreState() = saved_;
        TextFieldTest::TearDown();
    }

    SessionClient& AddClient(int32_t index) {
        SessionClient client;
        client.Index = index;
        client.Name = "Player" + std::to_string(index);
        manager->GameSetup().Clients.push_back(client);
        return manager->GameSetup().Clients.back();
    }
    // The world, made the current manager's: the world being run.
    void RunWorld() {
        SetCurrentFrameCommandManager(manager);
        manager->SetWorld(&rules.World());
    }
    // Runs every delayed action as if a minute had passed.
    static void RunDelayed() { SharedDelayedActionQueue()->RunDue(NowMilliseconds() + 60000); }

    ScreenLoader loader;
    std::shared_ptr<FrameCommandManager> manager =
        FrameCommandManager::CreateWithDefaults(std::make_unique<LobbyTesting::SilentConnection>(1));
    Testing::RulesWorld rules;
    ApplicationCoreState saved_;
};

} // namespace Veltor::Common::MatchMenuTesting

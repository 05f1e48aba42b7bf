/*
 * Gives the profile tests a repeatable widget environment in which each text width can be worked
 * out by hand. SetUp renews the shared queue, root and texts before it clears the fixture's own
 * records, and TearDown empties the root again. The loader returned by LoadEntryList takes the
 * place of real layout loading: it builds a window, runs its logic and keeps both the window and
 * its arguments for the test to inspect.
 */
#pragma once

// The profile displays' headless tree: the root, a fixed-advance font
// ("Regular", 10 pixels a character), the displays' texts, a fresh
// game-thread queue, and a loader that builds the entry list window in code
// (a row template at y 6, 16 high, with the entry control at x 2, 12 wide,
// and the label at x 18) with its logic made by the object creator, or a
// flat window of height 0 without logic.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryControl.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileEntryListPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "TestSupport/Widgets/WidgetParts.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
// A declaration is enough, because only a null pointer of this type is passed on.
class WorldRenderer;
}

namespace Veltor::Common::ProfileTesting {

template <class T>
std::shared_ptr<T> Add(WidgetNode& parent, std::string_view id, IntRect bounds) {
    return Veltor::Testing::AddRegularWidgetPart<T>(parent, id, bounds);
}

// Handed to the layout content below, so that the logic name given to the window can be resolved
// to its type.
inline void RegisterEntryList(TypeRegistry& registry) { registry.Add<ProfileEntryListPanel>(); }

// Fills the caller's own object and returns a reference to it, so the call can stand inside an
// argument list. The object must live as long as that reference is used.
inline WidgetArgs& EntryListArguments(WidgetArgs& arguments, std::shared_ptr<const ProfileRecord> profile,
                                      ProfileEntryListPanel::WidthRequest request) {
    // The cast gives the null the type of a renderer pointer; a bare nullptr would have a type of
    // its own.
    arguments.Set(std::string(ProfileEntryListPanel::ContextArgument), static_cast<WorldRenderer*>(nullptr));
    arguments.Set(std::string(ProfileEntryListPanel::ProfileArgument), std::move(profile));
    arguments.Set(std::string(ProfileEntryListPanel::WidthRequestArgument), std::move(request));
    return arguments;
}

class ProfilePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Steps left over from an earlier test or an earlier SetUp cannot run in this one.
        ReplaceSharedDelayedActionQueue();
        root.Reset();
        root.SetLayoutWindowSize({800, 600});
        fonts.Add("Regular").Advance = 10;
        const std::vector<std::string> files = {"profiles.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        // Cleared here as well because a test may call SetUp several times on the same fixture.
        loadedLists.clear();
        openedWith.clear();
        flatList = false;
    }
    void TearDown() override { root.Reset(); }

    // What the displays load their entry list with.
    std::function<std::shared_ptr<WidgetNode>(std::string_view, WidgetNode*, WidgetArgs&)> LoadEntryList() {
        return [this](std::string_view id, WidgetNode* parent, WidgetArgs& args) -> std::shared_ptr<WidgetNode> {
            auto window = std::make_shared<ContainerWidget>();
            window->Id = std::string(id);
            if (!flatList) {
                auto row = Add<ContainerWidget>(*window, ProfileEntryListPanel::RowTemplateId, {0, 6, 0, 16});
                Add<ProfileEntryControl>(*row, ProfileEntryListPanel::EntryControlId, {2, 0, 12, 12});
                Add<TextLabelControl>(*row, ProfileEntryListPanel::LabelId, {18, 0, 0, 16});
                window->LogicNames = {"ProfileEntryListPanel"};
            }
            if (parent != nullptr) parent->AddChild(window);
            // Recorded before the scope below adds the content argument, so tests see what the
            // caller passed.
            openedWith.push_back(args);
            // Adds the content only while this function runs, so the logic must be initialized
            // before the scope ends.
            WidgetArgScope scope(args, WidgetArgKeys::Content, static_cast<LayoutContent*>(&layouts));
            window->InitializeLogic(args);
            loadedLists.push_back(window);
            return window;
        };
    }

    // The root is shared by the whole process, which is why it is reset both before and after a
    // test.
    WidgetRoot& root = WidgetRoot::Instance();
    UiTesting::FakeFonts fonts;
    // The lengths of these texts enter the expected widths: "Loading" is 70 and "No profile" is
    // 100.
    Veltor::Testing::MemoryFileSystem texts{{"profiles.ftl", "profile-tooltip-loading = Loading\n"
                                                             "profile-tooltip-failed = No profile\n"
                                                             "profile-admin = Admin\n"}};
    Veltor::Testing::TestLayoutContent layouts{{}, &RegisterEntryList};
    std::vector<std::shared_ptr<WidgetNode>> loadedLists;
    std::vector<WidgetArgs> openedWith;
    bool flatList = false;
};

} // namespace Veltor::Common::ProfileTesting

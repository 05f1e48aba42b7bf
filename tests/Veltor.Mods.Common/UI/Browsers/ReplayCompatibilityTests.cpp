/*
 * Checks which message a replay or start-up content gets before it may be played, by running
 * PromptForMissingContent against a made-up installation and reading the dialog it opens. The
 * fixture supplies two lookups, from content id to manifest and from map id to status, with
 * layouts and texts held in memory. SetUp gives the root its layout loader before a test opens a
 * dialog, and TearDown takes it away again. The tests read the message and press Cancel through
 * the ReplayTesting helpers, which work on the top window.
 */
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayCompatibility.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "ReplayDialogFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ReplayCompatibilityTests {

using Keys = ReplayCompatibility;

class ReplayCompatibilityTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        root.SetLoader(&registry);
        const std::vector<std::string> manifest = {"check.ftl"};
        Localization::Shared().Initialize("en", manifest, texts);
        installed["tesk"] = Manifest("tesk", "2.0");
        // The returned pointer is borrowed: the installed map owns the manifest, so it stays valid
        // until that entry is replaced or removed. An id missing from the map gives null, which
        // the prompt reports as not installed.
        installation.FindManifest = [this](std::string_view id) -> const ContentManifest* {
            const auto found = installed.find(std::string(id));
            return found != installed.end() ? found->second.get() : nullptr;
        };
        // An unlisted map id reads as status 1. In the cases below m1 (0) is playable, while
        // "gone" (1) and m2 (2) both lead to the map message.
        installation.MapStatus = [this](std::string_view mapId) {
            const auto found = mapStatus.find(std::string(mapId));
            return found != mapStatus.end() ? found->second : 1;
        };
    }
    void TearDown() override {
        // The registry dies with this fixture, so root must not keep its address past the test.
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }
    // The version is pasted into the YAML text, so an empty string leaves the Version value empty;
    // the start-up test uses that for its "bare" content.
    static std::unique_ptr<ContentManifest> Manifest(std::string id, std::string version) {
        return std::make_unique<ContentManifest>(
            id,
            Veltor::Testing::Package(id, {{"manifest.yaml", "Packages: Default\nContextObject: X\nMetadata:\n"
                                                            "    Version: " +
                                                                version + "\n"}}),
            "manifest.yaml");
    }
    // MapName is fixed and differs from MapId, so the expected "no map Red Ridge" shows that the
    // message uses the name while the status lookup goes by id.
    static GameRecord Record(std::string id, std::string version, std::string map = "m1") {
        GameRecord record;
        record.ContentId = std::move(id);
        record.ContentVersion = std::move(version);
        record.MapId = std::move(map);
        record.MapName = "Red Ridge";
        return record;
    }

    // Members are initialised in declaration order and registry is built from layouts, so layouts
    // has to stay above it.
    Veltor::Testing::TestLayoutContent layouts{{{"ui/dialogs.yaml", ReplayTesting::ReplayDialogLayouts}},
                                               &ReplayTesting::RegisterReplayDialogTypes};
    LayoutRegistry registry{layouts};
    // Cases that expect one of the Keys constants have no text here; for them the key itself is
    // what the dialog shows.
    Veltor::Testing::MemoryFileSystem texts{{"check.ftl", "replay-check-not-installed = needs { $content }\n"
                                                          "replay-check-other-version = made with { $version }\n"
                                                          "replay-check-map-unavailable = no map { $map }\n"}};
    std::map<std::string, std::unique_ptr<ContentManifest>> installed;
    std::map<std::string, int32_t> mapStatus{{"m1", 0}, {"m2", 2}};
    ReplayCompatibility::Installation installation;
};

TEST_F(ReplayCompatibilityTest, TheFirstFailingCheckNamesItsReasonAndAPlayableReplayShowsNothing) {
    struct Case {
        std::optional<GameRecord> game;
        std::optional<std::string> message;
    };
    // Reading down, the records get one thing more right at a time: readable, version given,
    // content given, content installed, version equal, map available. As tesk is installed as 2.0,
    // a record made with 1.9 stops at the version, while one made with 2.0 goes on to the map.
    const std::vector<Case> cases = {
        {std::nullopt, std::string(Keys::UnreadableKey)},
        {Record("", ""), std::string(Keys::NoVersionKey)}, // the version is checked first
        {Record("", "2.0"), std::string(Keys::NoContentKey)},
        {Record("other", "2.0"), "needs other"},
        {Record("tesk", "1.9"), "made with 1.9"},
        {Record("tesk", "2.0", "m2"), "no map Red Ridge"}, // installed, still searching
        {Record("tesk", "2.0", "gone"), "no map Red Ridge"},
        {Record("tesk", "2.0"), std::nullopt},
    };
    for (const Case& c : cases) {
        while (root.WindowCount() > 0) root.CloseWindow();
        int cancelled = 0;
        const bool playable = ReplayCompatibility::PromptForMissingContent(c.game ? &*c.game : nullptr, installation,
                                                                           [&] { ++cancelled; });
        EXPECT_EQ(playable, !c.message.has_value());
        EXPECT_EQ(ReplayTesting::DialogMessage(), c.message);
        if (c.message) {
            // A single press must both run the cancel action once and close the window.
            EXPECT_TRUE(ReplayTesting::ClickDialog(StandardDialogIds::Cancel));
            EXPECT_EQ(cancelled, 1) << *c.message;
            EXPECT_EQ(root.WindowCount(), 0u);
        }
    }
}

// An empty cancel action must not leave the button unbound. ClickDialog returns false for a button
// without an Activated handler, so its true result proves that something was bound.
TEST_F(ReplayCompatibilityTest, WithoutACancelActionTheButtonRunsTheSharedDoNothingAction) {
    const GameRecord game = Record("other", "2.0");
    EXPECT_FALSE(ReplayCompatibility::PromptForMissingContent(&game, installation, {}));
    EXPECT_TRUE(ReplayTesting::ClickDialog(StandardDialogIds::Cancel)) << "the button is bound";
    EXPECT_EQ(root.WindowCount(), 0u);
    EXPECT_TRUE(static_cast<bool>(ReplayCompatibility::DoNothing()));
}

// Here the needs come from a manifest instead of a recorded game. The "bare" content passes with
// an empty version, whereas a GameRecord with an empty version is turned down with NoVersionKey.
TEST_F(ReplayCompatibilityTest, ContentNamedAtStartUpNeedsOnlyToBeInstalled) {
    installed["bare"] = Manifest("bare", "");
    struct Case {
        std::unique_ptr<ContentManifest> content;
        std::optional<std::string> message;
    };
    // Filled with push_back because Case owns a unique_ptr, which an initializer list would have
    // to copy.
    std::vector<Case> cases;
    cases.push_back({Manifest("tesk", "2.0"), std::nullopt}); // and no map to check
    cases.push_back({Manifest("bare", ""), std::nullopt});    // its version is whatever it has
    cases.push_back({Manifest("other", "2.0"), "needs other"});
    for (const Case& c : cases) {
        while (root.WindowCount() > 0) root.CloseWindow();
        const ReplayCompatibility::Needs needs = ReplayCompatibility::Needs::Of(*c.content);
        EXPECT_EQ(ReplayCompatibility::PromptForMissingContent(&needs, installation, {}), !c.message.has_value());
        EXPECT_EQ(ReplayTesting::DialogMessage(), c.message);
    }
    // No content found.
    while (root.WindowCount() > 0) root.CloseWindow();
    // The cast gives the null a type; a bare nullptr could not choose between the GameRecord and
    // the Needs form of the call.
    EXPECT_FALSE(ReplayCompatibility::PromptForMissingContent(static_cast<const ReplayCompatibility::Needs*>(nullptr),
                                                              installation, {}));
    EXPECT_EQ(ReplayTesting::DialogMessage(), std::string(Keys::UnreadableKey));
}

} // namespace ReplayCompatibilityTests
} // namespace Veltor::Common

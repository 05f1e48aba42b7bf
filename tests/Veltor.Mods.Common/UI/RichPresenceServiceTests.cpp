/*
 * Drives the presence service with a recording client and hand-held hooks, so each update, join
 * and change of the shared instance can be checked without a desktop client. Options ties the
 * service to the fixture: presences go to sent_, actions meant for the end of a logic step wait in
 * posted_, and accepted joins end in joined_. The last service test also covers how the shared
 * instance follows the current manifest, which depends on the order of Configure, section loading
 * and switching manifests.
 */
#include "Veltor.Mods.Common/UI/RichPresenceService.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace RichPresenceServiceTests {

// Records what would go to the desktop client; nothing leaves the process.
class RecordingClient final : public RichPresenceClient {
public:
    // Writes to a list owned by the fixture, so the record outlives the client, which belongs to
    // the service.
    explicit RecordingClient(std::vector<Presence>& sent) : sent_(&sent) {}
    void SetPresence(const Presence& presence) override { sent_->push_back(presence); }
    void Dispose() override { ++disposed; }
    int disposed = 0;

private:
    std::vector<Presence>* sent_;
};

class RichPresenceServiceTest : public ::testing::Test {
protected:
    // The hooks capture the fixture, so a service made with these options must not call them after
    // the fixture is gone.
    RichPresenceOptions Options(bool enabled) {
        RichPresenceOptions o;
        o.Enabled = enabled;
        o.CreateClient = [this](const std::string& id) {
            appId_ = id;
            return std::make_unique<RecordingClient>(sent_);
        };
        // Only stores the action; a test runs it by hand to stand for the end of the logic step.
        o.RunAfterLogicStep = [this](std::function<void()> action) { posted_.push_back(std::move(action)); };
        o.JoinGame = [this](const JoinSecret& s) { joined_.push_back(s.ToString()); };
        o.LinkText = "https://example.invalid/mod";
        // Counts up from 1, so a party that is kept shows the same number and a new one would show
        // "party-2".
        o.NewPartyId = [this] { return "party-" + std::to_string(++parties_); };
        // A fixed clock makes the start time an exact value to compare with.
        o.Now = [] { return int64_t{1700000000}; };
        return o;
    }
    std::vector<Presence> sent_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::string> joined_;
    std::string appId_;
    int parties_ = 0;
};

TEST_F(RichPresenceServiceTest, OffByDefaultAndThenSilent) {
    // The options could create a client, so its absence here comes from Enabled alone.
    RichPresenceService off(nullptr, Options(false));
    EXPECT_FALSE(off.HasClient());
    off.UpdateState(PresenceState::InLobby, "x", "h|1", 1, 2);
    off.UpdatePlayers(1, 2);
    off.OnJoin("127.0.0.1|1234");
    EXPECT_TRUE(sent_.empty());
    EXPECT_TRUE(posted_.empty());
    RichPresenceService defaults(nullptr, RichPresenceOptions{});
    EXPECT_FALSE(defaults.HasClient());
}

TEST_F(RichPresenceServiceTest, OneStateTwiceSendsOnceAndLobbiesCarryAParty) {
    TextNode node(SharedText(), ParseTextString("ApplicationId: 123456\nTooltip: Our game\n", "presence", true));
    // Reads the application id from the node and creates the client at once, which already sends
    // one presence.
    RichPresenceService service(&node, Options(true));
    EXPECT_EQ(appId_, "123456");
    ASSERT_EQ(sent_.size(), 1u); // the empty presence of the start
    service.UpdateState(PresenceState::MainMenu, "Looking around", "", std::nullopt, std::nullopt);
    // Identical to the update before it, so nothing is sent and the count stays at 2.
    service.UpdateState(PresenceState::MainMenu, "Looking around", "", std::nullopt, std::nullopt);
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].LargeImageText, "Our game");
    ASSERT_TRUE(sent_[1].Button.has_value());
    EXPECT_EQ(sent_[1].Button->Url, "https://example.invalid/mod");
    EXPECT_FALSE(sent_[1].StartTimestamp.has_value());

    service.UpdateState(PresenceState::InLobby, "Lobby", "127.0.0.1|1234", std::nullopt, 6);
    // A reference into the list of sent presences, which the next update may move in memory. It is
    // used only up to that update; the later checks call back() again.
    const Presence& lobby = sent_.back();
    ASSERT_TRUE(lobby.Party.has_value());
    EXPECT_EQ(lobby.Party->Id, "party-1");
    EXPECT_FALSE(lobby.Party->Size.has_value());
    EXPECT_EQ(lobby.Party->Max, 6);
    EXPECT_EQ(lobby.JoinSecret, "127.0.0.1|1234");
    EXPECT_EQ(lobby.StartTimestamp, 1700000000);
    // Changing the number of players keeps the party, so no second id is drawn.
    service.UpdatePlayers(3, 8);
    EXPECT_EQ(sent_.back().Party->Id, "party-1");
    EXPECT_EQ(sent_.back().Party->Size, 3);
    service.UpdateDetails("Waiting");
    EXPECT_EQ(sent_.back().Details, "Waiting");

    // 9 is not a known state and is refused with an exception instead of being sent.
    EXPECT_THROW(service.UpdateState(static_cast<PresenceState>(9), "", "", {}, {}), ArgumentOutOfRangeError);
}

TEST_F(RichPresenceServiceTest, JoinsAreTakenOnlyInTheMenuAndOnlyWhenWellFormed) {
    RichPresenceService service(nullptr, Options(true));
    // Before the first update there is no menu state yet, so even a well-formed secret is ignored.
    service.OnJoin("127.0.0.1|1234"); // state 0
    service.UpdateState(PresenceState::InMatch, "", "", {}, {});
    service.OnJoin("127.0.0.1|1234");
    EXPECT_TRUE(posted_.empty());

    service.UpdateState(PresenceState::MainMenu, "", "", {}, {});
    // In order: no separator, port 0, a port one above 65535, two separators, no host, a character
    // not allowed in a host, a signed port, a letter in the port, and nothing at all.
    for (const char* bad :
         {"127.0.0.1", "127.0.0.1|0", "127.0.0.1|65536", "a|b|1", "|80", "host;rm|80", "h|+80", "h|8o", ""})
        service.OnJoin(bad);
    EXPECT_TRUE(posted_.empty());
    // The separator is "|", so the colons of an IPv6 host cause no trouble, and 65535 is the
    // highest port accepted.
    service.OnJoin("::1|65535");
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_TRUE(joined_.empty()); // not before the logic step ends
    posted_[0]();
    EXPECT_EQ(joined_, std::vector<std::string>{"::1|65535"});
    EXPECT_TRUE(service.OnJoinRequested());
}

TEST_F(RichPresenceServiceTest, TheSharedInstanceForwardsUntilDisposed) {
    // Without a shared instance the static calls do nothing, so callers need no check of their
    // own.
    RichPresenceService::SetState(PresenceState::MainMenu, "nobody listens");
    auto owned = std::make_unique<RichPresenceService>(nullptr, Options(true));
    // Taken before the ownership moves into InstallShared, to compare the instance later.
    RichPresenceService* shared = owned.get();
    RichPresenceService::InstallShared(std::move(owned));
    RichPresenceService::SetState(PresenceState::BrowsingServers, "servers");
    RichPresenceService::SetDetails("more servers");
    EXPECT_EQ(sent_.back().Details, "more servers");
    EXPECT_EQ(RichPresenceService::GetShared(), shared);
    // Disposing the service also withdraws it as the shared instance, and the static calls fall
    // silent again.
    shared->Dispose();
    EXPECT_EQ(RichPresenceService::GetShared(), nullptr);
    std::size_t count = sent_.size();
    RichPresenceService::SetPlayers(1, 2);
    EXPECT_EQ(sent_.size(), count);
}

TEST_F(RichPresenceServiceTest, TheSharedInstanceIsTheModsSectionWhileTheUserAllowsIt) {
    // Builds a manifest in memory whose custom sections are the given text; an empty text gives a
    // mod without the section.
    auto manifestOf = [](const std::string& sections) {
        return std::make_unique<ContentManifest>(
            "p",
            ::Veltor::Testing::Package("pkg",
                                       {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n" + sections}}),
            "manifest.yaml");
    };
    TypeRegistry registry;
    Common::RegisterTypes(registry);
    std::unique_ptr<ContentManifest> with = manifestOf("RichPresenceService:\n\tApplicationId: 42\n");
    std::unique_ptr<ContentManifest> without = manifestOf("");
    // The hook below captures this variable by reference, so assigning to it changes the current
    // manifest without another Configure.
    const ContentManifest* current = nullptr;

    // Off: the section is made without a client and is not taken.
    RichPresenceService::Configure(Options(false), [&] { return current; });
    ObjectCreator creator(*with, registry);
    with->LoadCustomSections(creator);
    current = with.get();
    EXPECT_EQ(RichPresenceService::GetShared(), nullptr);

    // Switching the options on does not give the section made earlier a client; the test moves on
    // to other manifests.
    RichPresenceService::Configure(Options(true), [&] { return current; });
    ObjectCreator otherCreator(*without, registry);
    without->LoadCustomSections(otherCreator);
    current = without.get();
    EXPECT_EQ(RichPresenceService::GetShared(), nullptr); // the mod has no such section

    // Same text as the first manifest, but its section is made while presence is enabled, so this
    // one has a client.
    std::unique_ptr<ContentManifest> allowed = manifestOf("RichPresenceService:\n\tApplicationId: 42\n");
    ObjectCreator allowedCreator(*allowed, registry);
    allowed->LoadCustomSections(allowedCreator);
    current = allowed.get();
    RichPresenceService* shared = RichPresenceService::GetShared();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, allowed->Get<RichPresenceService>());
    EXPECT_EQ(appId_, "42");
    EXPECT_TRUE(shared->HasClient());
    // Having no current manifest does not drop an instance that was already taken.
    current = nullptr;
    EXPECT_EQ(RichPresenceService::GetShared(), shared); // kept
    RichPresenceService::SetDetails("in the menu");
    EXPECT_EQ(sent_.back().Details, "in the menu");

    allowed->Dispose(); // the content goes: so does the shared instance
    EXPECT_EQ(RichPresenceService::GetShared(), nullptr);
    // Replaces the configured hooks, which refer to the local variable above and to the fixture,
    // before both go away.
    RichPresenceService::Configure({}, {});
}

// The longest host accepted has 253 characters: 254 is refused and 253 passes with the same port.
TEST(JoinSecretTest, LongSecretsAndHostsAreRefused) {
    EXPECT_FALSE(JoinSecret::Parse(std::string(600, 'a') + "|80").has_value());
    EXPECT_FALSE(JoinSecret::Parse(std::string(254, 'a') + "|80").has_value());
    std::optional<JoinSecret> ok = JoinSecret::Parse(std::string(253, 'a') + "|80");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->Port, 80);
    std::string why;
    // The reason is an optional output; here it has to mention the port, since the host "x" is
    // valid.
    EXPECT_FALSE(JoinSecret::Parse("x|99999", &why).has_value());
    EXPECT_NE(why.find("port"), std::string::npos);
}

} // namespace RichPresenceServiceTests
} // namespace Veltor::Common

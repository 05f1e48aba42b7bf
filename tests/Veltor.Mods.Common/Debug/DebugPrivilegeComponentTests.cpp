/*
 * Sends debug commands to a participant's DebugPrivilegeComponent and checks the privileges, cash,
 * visibility and notification lines that result. DebugWorld puts together a rules world with a
 * viewer and an ally, a lobby with chosen options and clients, and the texts for the
 * notifications. Its Send builds a command record and hands it straight to the viewer's component,
 * so validators play no part there; the validator has a test of its own. Settings, localization
 * and the notification log are shared by the whole process, so DebugWorld prepares them before it
 * builds the world and resets the settings and the log afterwards.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Debug/DebugCommandValidator.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"
#include "Veltor.Mods.Common/Debug/OwnerCounter.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "../Helpers/RulesWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DebugPrivilegeComponentTests {

// A command manager that drops what is issued and reports fixed frames. The tests steer just two
// things through it, the lobby option and the client list.
class LobbyManager final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override {}
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view id) const override {
        // Other ids get no value, so a component that asked for the wrong key would behave as if
        // the option were not set.
        return id == DebugPrivilegeComponentConfig::OptionKey ? option : std::nullopt;
    }
    int32_t FirstReadyClientIndex() const override { return 0; }
    const SessionInfo* Session() const override { return &session; }

    // Humans take the first indices and bots the ones after them: SetClients(2, 1) gives humans 0
    // and 1 and bot 2. The old list is cleared first, so a second call replaces it.
    void SetClients(int humans, int bots) {
        session.Clients.clear();
        for (int i = 0; i < humans + bots; ++i) {
            SessionClient client;
            client.Index = i;
            if (i >= humans) client.Bot = "normal";
            session.Clients.push_back(client);
        }
    }

    std::optional<std::string> option;
    SessionInfo session;
};

// Adds up what the counter command sends, so that a test can read the total. Its type description
// names OwnerCounter, through which the part can be found.
class Counter final : public Object, public OwnerCounter {
public:
    void AddToCounter(int32_t amount) override { value += amount; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Counter>("DebugTestCounter").Interface<OwnerCounter>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t value = 0;
};

// The viewer (the local participant) and its ally each carry the debug
// component and an account; the viewer also has its visibility layer and a
// counter. The lobby has two human clients unless a test says otherwise.
struct DebugWorld {
    // The order counts here. Settings and texts are in place before the world exists, and the
    // lobby and the viewer's parts are set before Start, which builds the world from them.
    explicit DebugWorld(int humans = 2, std::optional<std::string> option = "True") {
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        const std::vector<std::string> manifest = {"debug.ftl"};
        // Loads the texts from the in-memory file below, so the expected lines don't depend on
        // installed content.
        Localization::Shared().Initialize("en", manifest, files);
        NotificationLog::Reset();
        manager.SetClients(humans, 1);
        manager.option = std::move(option);
        rules.commands = &manager;
        // The viewer's parts are given as functions because they can't be made yet: the account
        // needs the world entity, which doesn't exist until Start.
        rules.viewerParts.push_back([this] { return std::make_unique<DebugPrivilegeComponent>(&config); });
        rules.viewerParts.push_back(
            [this] { return std::make_unique<ResourceAccount>(&accountConfig, *rules.World().WorldEntity()); });
        rules.viewerParts.push_back([] { return std::make_unique<Counter>(); });
        rules.Start();
        // The ally's entity is built by hand after Start, when the world entity can be passed to
        // the account directly.
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<DebugPrivilegeComponent>(&config));
        parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *rules.World().WorldEntity()));
        rules.ally->BuildParticipantEntity(std::move(parts));
        own = rules.viewer->ParticipantEntity();
        debug = own->GetOrDefault<DebugPrivilegeComponent>();
        account = own->GetOrDefault<ResourceAccount>();
        allyAccount = rules.ally->ParticipantEntity()->GetOrDefault<ResourceAccount>();
        // Both accounts start from zero, so the tests can compare cash with plain amounts.
        account->SetCash(0);
        allyAccount->SetCash(0);
    }
    // Runs before the members are destroyed, so the world is still there while the log and
    // settings are reset.
    ~DebugWorld() {
        NotificationLog::Reset();
        ResetSettingsForTesting();
    }

    // Calls the component directly with the viewer's own entity as the subject. Without a target
    // argument the record carries an empty target.
    void Send(std::string_view name, int32_t extra = 0, CommandTarget target = {},
              std::optional<std::string> text = std::nullopt) {
        CommandRecord record =
            CommandRecord::CreateWithTarget(std::string(name), own->shared_from_this(), std::move(target), false);
        // The record keeps this number unsigned: -500 is stored as 4294966796 and means -500 again
        // once it is read as a signed value.
        record.SetExtraData(static_cast<uint32_t>(extra));
        record.SetTargetText(std::move(text));
        debug->OnCommand(*own, record);
    }
    static std::size_t Lines() { return NotificationLog::Messages().size(); }

    ::Veltor::Testing::MemoryFileSystem files{
        {"debug.ftl", "notification-debug-command = { $player } used { $command }\n"
                      "notification-debug-cash-command = { $player } used { $command } for { $amount }\n"
                      "notification-debug-startup-grant = { $player } has every privilege\n"}};
    // The configs and the manager stand before rules, so they outlive the world whose components
    // were given pointers to them.
    DebugPrivilegeComponentConfig config;
    ResourceAccountConfig accountConfig;
    LobbyManager manager;
    Testing::RulesWorld rules;
    // Plain pointers into entities that the world owns; they are valid only while those entities
    // exist.
    SimEntity* own = nullptr;
    DebugPrivilegeComponent* debug = nullptr;
    ResourceAccount* account = nullptr;
    ResourceAccount* allyAccount = nullptr;
};

// A single human is enabled whatever the option says. With more humans the option decides, and the
// default counts only when the option is absent.
TEST(DebugPrivilegeComponentTest, EnablingFollowsTheHumanClientCountThenTheLobbyOption) {
    struct Case {
        int humans;
        std::optional<std::string> option;
        bool byDefault;
        bool enabled;
    };
    // The lobby also holds one bot each time, so the first case has two clients but one human. The
    // last case shows the option "False" winning over a default of true.
    for (const Case& c :
         {Case{1, "False", false, true}, Case{2, std::nullopt, false, false}, Case{2, "True", false, true},
          Case{2, std::nullopt, true, true}, Case{3, "False", true, false}}) {
        DebugWorld w(c.humans, c.option);
        // The default is changed after the component was built, so Setup has to run again to take
        // it into account.
        w.config.EnabledByDefault = c.byDefault;
        w.debug->Setup(*w.own);
        EXPECT_EQ(w.debug->IsEnabled(), c.enabled) << c.humans << " " << c.option.value_or("-");
    }
}

TEST(DebugPrivilegeComponentTest, PrivilegesReadFalseWhileDisabledAndCommandsAreIgnored) {
    DebugWorld w;
    w.config.RevealMapDefault = true;
    // A new component starts disabled but already holds the default for the map. The getter hides
    // it until the component is enabled.
    DebugPrivilegeComponent fresh(&w.config);
    EXPECT_FALSE(fresh.RevealMap());
    fresh.SetEnabled(true);
    EXPECT_TRUE(fresh.RevealMap());

    // While disabled, neither command has an effect: no privilege, no cash, and no line in the log
    // either.
    w.debug->SetEnabled(false);
    w.Send(DebugPrivilegeComponent::ToggleAllCommand);
    w.Send(DebugPrivilegeComponent::GiveCashCommand, 50);
    EXPECT_FALSE(w.debug->AllPrivileges());
    EXPECT_EQ(w.account->Cash(), 0);
    EXPECT_EQ(DebugWorld::Lines(), 0u);
}

// The first toggle brings the cash from 0 to 20000. The second takes the privileges back but
// leaves the cash at 20000, neither removing it nor paying again.
TEST(DebugPrivilegeComponentTest, ToggleAllTwiceSwitchesOffAndPaysOnlyTheFirstTime) {
    DebugWorld w;
    ASSERT_TRUE(w.debug->IsEnabled());
    w.Send(DebugPrivilegeComponent::ToggleAllCommand);
    EXPECT_TRUE(w.debug->AllPrivileges());
    EXPECT_TRUE(w.debug->InstantProduction() && w.debug->AnyProducerGroup() && w.debug->RevealMap() &&
                w.debug->Privilege1() && w.debug->Privilege5() && w.debug->Privilege6() && w.debug->Privilege7());
    EXPECT_EQ(w.account->Cash(), 20000);
    EXPECT_TRUE(w.rules.visibility->Disabled());
    // With the whole map shown, the world has no viewing participant; the second toggle has to put
    // the viewer back.
    EXPECT_EQ(w.rules.World().ViewingParticipant(), nullptr);
    EXPECT_TRUE(w.debug->IsFlagged());

    w.Send(DebugPrivilegeComponent::ToggleAllCommand);
    EXPECT_FALSE(w.debug->AllPrivileges());
    EXPECT_FALSE(w.debug->InstantProduction() || w.debug->RevealMap() || w.debug->Privilege7());
    EXPECT_EQ(w.account->Cash(), 20000);
    EXPECT_FALSE(w.rules.visibility->Disabled());
    EXPECT_EQ(w.rules.World().ViewingParticipant(), w.rules.viewer);
    EXPECT_FALSE(w.debug->IsFlagged());
    EXPECT_EQ(DebugWorld::Lines(), 2u);
}

TEST(DebugPrivilegeComponentTest, CashCommandsUseTheDefaultAndNeverTakeMoreThanIsHeld) {
    DebugWorld w;
    // An amount of zero stands for the default of 20000, so the next command with 5 gives 20005.
    w.Send(DebugPrivilegeComponent::GiveCashCommand, 0);
    EXPECT_EQ(w.account->Cash(), 20000);
    w.Send(DebugPrivilegeComponent::GiveCashCommand, 5);
    EXPECT_EQ(w.account->Cash(), 20005);

    w.account->SetCash(1000);
    w.allyAccount->SetCash(200);
    // The ally's wealth is split over cash and resources, 200 and 100, to show that both are drawn
    // on. The capacity of 1000 leaves room for the resources.
    w.allyAccount->SetCapacity(1000);
    w.allyAccount->SetResources(100);
    // Taking 500 leaves the viewer 500 of 1000. The ally holds 300 in all, so it loses those 300
    // and stops at zero instead of going negative.
    w.Send(DebugPrivilegeComponent::CashForAllCommand, -500);
    EXPECT_EQ(w.account->Cash(), 500);
    EXPECT_EQ(w.allyAccount->Cash() + w.allyAccount->Resources(), 0);
    // Zero means the default here too: the ally goes from 0 to 20000 and the viewer from 500 to
    // 20500.
    w.Send(DebugPrivilegeComponent::CashForAllCommand, 0);
    EXPECT_EQ(w.allyAccount->Cash(), 20000);
    // INT32_MIN has no positive counterpart in 32 bits, so simply negating it would overflow. The
    // expected result is an empty account.
    w.Send(DebugPrivilegeComponent::CashForAllCommand, INT32_MIN);
    EXPECT_EQ(w.account->Cash(), 0);
    ASSERT_EQ(DebugWorld::Lines(), 5u);
    // The line shows the amount actually given, not the zero that was sent.
    EXPECT_EQ(NotificationLog::Messages().front().Text(), " used DebugGiveCash for 20,000"); // no display name
}

TEST(DebugPrivilegeComponentTest, EveryRecognisedCommandGivesOneLineAndOthersNone) {
    // The order matters for the checks after the loop: the command for all privileges comes first,
    // so the single toggles that follow switch their own privilege off again.
    const std::vector<std::string_view> names = {DebugPrivilegeComponent::ToggleAllCommand,
                                                 DebugPrivilegeComponent::KillTargetCommand,
                                                 DebugPrivilegeComponent::RemoveTargetCommand,
                                                 DebugPrivilegeComponent::GiveCashCommand,
                                                 DebugPrivilegeComponent::ToggleInstantProductionCommand,
                                                 DebugPrivilegeComponent::TogglePrivilege5Command,
                                                 DebugPrivilegeComponent::ToggleRevealMapCommand,
                                                 DebugPrivilegeComponent::TogglePrivilege1Command,
                                                 DebugPrivilegeComponent::ToggleAnyProducerGroupCommand,
                                                 DebugPrivilegeComponent::CashForAllCommand,
                                                 DebugPrivilegeComponent::WorldOperationCommand,
                                                 DebugPrivilegeComponent::TogglePrivilege7Command,
                                                 DebugPrivilegeComponent::TogglePrivilege6Command,
                                                 DebugPrivilegeComponent::RevealMapCommand,
                                                 DebugPrivilegeComponent::MapVisibilityOperationCommand,
                                                 DebugPrivilegeComponent::AddToOwnerCounterCommand};
    DebugWorld w;
    for (std::string_view name : names) {
        const std::size_t before = DebugWorld::Lines();
        // No target is passed, so the kill and remove commands have nothing to act on, yet they
        // still have to add their line.
        w.Send(name, 3);
        EXPECT_EQ(DebugWorld::Lines(), before + 1) << name;
    }
    EXPECT_EQ(w.own->Get<Counter>().value, 3);
    // Flipping single privileges leaves the state of the overall toggle as it was.
    EXPECT_TRUE(w.debug->AllPrivileges());
    EXPECT_FALSE(w.debug->InstantProduction()); // on with all, then flipped
    const std::size_t before = DebugWorld::Lines();
    // Names are compared exactly: the empty name, an unknown one and the lower-case spelling are
    // all ignored.
    for (std::string_view other : {"", "DebugUnknown", "debugtoggleall", "Stop"}) w.Send(other, 3);
    EXPECT_EQ(DebugWorld::Lines(), before);
}

TEST(DebugPrivilegeComponentTest, KillTargetLooksUpDamageKindsWithoutRegisteringThem) {
    DebugWorld w;
    HealthConfig healthConfig;
    healthConfig.HitPoints = 50;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Health>(&healthConfig, nullptr));
    SimEntity* target = w.rules.Unit(w.rules.enemy, Int3Position(2048, 2048, 0), std::move(parts));
    // Registers "Fire", so that the command's text holds one known kind next to two unknown ones.
    const DamageKindSet known{"Fire"};
    // With every bit set, GetNames returns each registered kind, so its size tells how many there
    // are.
    const std::size_t registered = DamageKindSet::GetNames(~0ULL).size();

    // The double space also checks that an empty piece of text between separators does no harm.
    w.Send(DebugPrivilegeComponent::KillTargetCommand, 0, CommandTarget::Entity(target->shared_from_this()),
           "Fire  NoSuchKindA NoSuchKindB");
    EXPECT_TRUE(target->IsDead());
    // An unchanged count shows that the unknown names used up none of the bits in the set.
    EXPECT_EQ(DamageKindSet::GetNames(~0ULL).size(), registered);
    EXPECT_TRUE(DamageKindSet::FromKnownNames({"NoSuchKindA"}).IsEmpty());
    EXPECT_FALSE(known.IsEmpty());

    // Another participant's own entity removed by a peer: later commands
    // pass it over instead of failing on its components.
    w.Send(DebugPrivilegeComponent::RemoveTargetCommand, 0,
           CommandTarget::Entity(w.rules.ally->ParticipantEntity()->shared_from_this()));
    w.rules.ally->ParticipantEntity()->FinishDestroy(); // as at the end of the frame
    EXPECT_NO_THROW(w.Send(DebugPrivilegeComponent::CashForAllCommand, 100));
    // The account held 0 before, so the 100 shows that the viewer was still paid although the
    // ally's entity is gone.
    EXPECT_EQ(w.account->Cash(), 100);

    // A terrain target does nothing, but the line still shows.
    const std::size_t before = DebugWorld::Lines();
    w.Send(DebugPrivilegeComponent::RemoveTargetCommand, 0, CommandTarget::Position(Int3Position(0, 0, 0)));
    EXPECT_EQ(DebugWorld::Lines(), before + 1);
}

// The same debug command is accepted from the client that owns the subject and refused from
// another index. "Stop" passes from that other index because it is not a debug command.
TEST(DebugPrivilegeComponentTest, ValidatorKeepsDebugCommandsFromSubjectsOfOtherClients) {
    DebugWorld w;
    FrameCommandManager frames(
        std::make_unique<LocalEchoConnection>(), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>{}; });
    // Asked directly here, apart from the world's own validators.
    DebugCommandValidator validator;
    SimEntity* allyOwn = w.rules.ally->ParticipantEntity();
    const int32_t allyClient = w.rules.ally->ClientIndex();
    const auto record = [](std::string_view name, SimEntity* subject) {
        return CommandRecord::CreateWithTarget(std::string(name), subject->shared_from_this(), CommandTarget(), false);
    };
    EXPECT_TRUE(validator.AcceptsCommand(record(DebugPrivilegeComponent::GiveCashCommand, allyOwn), w.rules.World(),
                                         frames, allyClient));
    EXPECT_FALSE(validator.AcceptsCommand(record(DebugPrivilegeComponent::GiveCashCommand, allyOwn), w.rules.World(),
                                          frames, allyClient + 7));
    EXPECT_TRUE(validator.AcceptsCommand(record("Stop", allyOwn), w.rules.World(), frames, allyClient + 7));

    // Set-up puts one on the world, once.
    w.debug->Setup(*w.own);
    // The repeated call must find the validator that is already there. A second one would make the
    // count below 2.
    w.debug->Setup(*w.own);
    int found = 0;
    for (const auto& v : w.rules.World().CommandValidators())
        found += dynamic_cast<DebugCommandValidator*>(v.get()) != nullptr ? 1 : 0;
    // Exactly one: zero would mean that set-up added none.
    EXPECT_EQ(found, 1);
}

// Calls the grant directly, without a command. It gives GrantCash rather than the amount of the
// toggle command, and writes a single line.
TEST(DebugPrivilegeComponentTest, StartupGrantGivesEverythingToTheLocalOwnerOnly) {
    DebugWorld w;
    w.debug->GrantEverything(*w.own);
    EXPECT_TRUE(w.debug->AllPrivileges() && w.debug->Privilege6());
    EXPECT_EQ(w.account->Cash(), DebugPrivilegeComponent::GrantCash);
    EXPECT_TRUE(w.rules.visibility->Disabled());
    EXPECT_EQ(DebugWorld::Lines(), 1u);

    // The ally is not the local participant, so the same call must change neither its privileges
    // nor its cash.
    DebugPrivilegeComponent& allyDebug = w.rules.ally->ParticipantEntity()->Get<DebugPrivilegeComponent>();
    allyDebug.GrantEverything(*w.rules.ally->ParticipantEntity());
    EXPECT_FALSE(allyDebug.AllPrivileges());
    EXPECT_EQ(w.allyAccount->Cash(), 0);
}

} // namespace DebugPrivilegeComponentTests
} // namespace Veltor::Common

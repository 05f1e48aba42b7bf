/*
 * Drives the chat command classes as a player would, by dispatching typed lines through the
 * command table of a test world, then checks the commands issued, the notices logged and the debug
 * switches flipped. ChatWorld builds that world and keeps pointers to the parts the tests inspect.
 * Taking the issued commands also empties the recorder, whereas the notification log keeps growing
 * until it is reset. Settings and the log are shared by the whole process, so the fixture resets
 * them when it is built and when it is destroyed.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactOverlay.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlaySettings.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugToggleCommands.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/WorldDebugSwitches.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/World/DeveloperCommands.h"
#include "Veltor.Mods.Common/World/MatchControlCommands.h"
#include "Veltor.Mods.Common/World/TextCommandHelp.h"
#include "Veltor.Mods.Common/World/TextCommandTable.h"

#include "../Helpers/RulesWorld.h"
#include "SelectionFakes.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace ChatCommandClassesTests {

using Testing::RulesWorld;

// The defaults give the usual world: a local participant that has the privilege component, in a
// game that is not local and has no renderer flag.
struct Options {
    bool rendererFlag = false;
    bool privileges = true;
    bool localParticipant = true;
    bool localGame = false;
};

// Changes one flag through a member pointer and leaves the rest at their defaults;
// With(&Options::privileges, false) still has a local participant.
Options With(bool Options::*field, bool value) {
    Options options;
    options.*field = value;
    return options;
}

// The sample content's texts, a world entity with the command table, its
// help, a selection, the debug switches and the three command classes, and
// the local participant with (unless asked otherwise) debug privileges that
// start disabled. Issued commands are recorded (or, for a local game, kept
// by a frame command manager over a local echo).
struct ChatWorld {
    explicit ChatWorld(Options options = {}) {
        // Settings left by an earlier test are dropped before new ones are initialized from empty
        // launch arguments.
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        const std::vector<std::string> manifest = {"sample.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
        NotificationLog::Reset();
        // In a local game the commands go to frames, so the recorder stays empty and Take returns
        // nothing; read frames->LocalCommands() there. The two callbacks are stubs that return 0
        // and no map state.
        if (options.localGame) {
            frames = std::make_unique<FrameCommandManager>(
                std::make_unique<LocalEchoConnection>(), [] { return int64_t{0}; },
                [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>{}; });
            rules.commands = frames.get();
        } else {
            rules.commands = &recorded;
        }
        // The rules text, the descriptors and the part factories are all handed over before Start,
        // which builds the world from them.
        if (options.rendererFlag) rules.shapeRules = "RendererFlag: true\n";
        rules.viewerIsLocal = options.localParticipant;
        // Entities described as "veteran" get experience levels through this config, unlike those
        // made with Unit. The level-up test relies on the difference.
        rules.AddDescriptor("veteran", {std::make_shared<ExperienceLevelsConfig>()});
        rules.worldParts.push_back([] { return std::make_unique<TextCommandTable>(); });
        rules.worldParts.push_back([] { return std::make_unique<TextCommandHelp>(); });
        rules.worldParts.push_back([] { return std::make_unique<Testing::FakeSelection>(); });
        rules.worldParts.push_back([] { return std::make_unique<WorldDebugSwitches>(); });
        rules.worldParts.push_back([] { return std::make_unique<DebugToggleCommands>(); });
        rules.worldParts.push_back([] { return std::make_unique<DeveloperCommands>(); });
        rules.worldParts.push_back([] { return std::make_unique<MatchControlCommands>(); });
        // The lambda captures this and the component is given the address of a member, so a
        // ChatWorld has to stay where it was built.
        if (options.privileges)
            rules.viewerParts.push_back([this] { return std::make_unique<DebugPrivilegeComponent>(&privilegeConfig); });
        rules.Start();
        rules.ally->BuildParticipantEntity({});
        rules.enemy->BuildParticipantEntity({});
        SimEntity* worldEntity = rules.World().WorldEntity();
        table = worldEntity->GetOrDefault<TextCommandTable>();
        selection = worldEntity->GetOrDefault<Testing::FakeSelection>();
        switches = worldEntity->GetOrDefault<WorldDebugSwitches>();
        own = rules.viewer->ParticipantEntity();
        // Null when the options leave the component out, so EnableDeveloperMode may be called only
        // on a world that has it.
        privileges = own->GetOrDefault<DebugPrivilegeComponent>();
        // The command classes register their names once the world has loaded, so this has to come
        // before a test dispatches a line.
        rules.World().LoadComplete();
        // Drops anything logged during set-up, so that a test can compare the whole log with just
        // the notices it caused.
        NotificationLog::Reset();
    }
    ~ChatWorld() {
        NotificationLog::Reset();
        ResetSettingsForTesting();
    }

    // Copies the texts without clearing them; a test that checks several lines one by one has to
    // reset the log in between.
    static std::vector<std::string> Log() {
        std::vector<std::string> texts;
        for (const NotificationMessage& m : NotificationLog::Messages()) texts.push_back(m.Text());
        return texts;
    }
    static std::string Text(std::string_view key) { return LocalizeText(key); }
    // The issued commands, then forgets them.
    std::vector<CommandRecord> Take() { return std::exchange(recorded.issued, {}); }
    void EnableDeveloperMode() { privileges->SetEnabled(true); }
    // True means the line is not a command, as with "hello /help", where the slash is not at the
    // start. A line that starts with a slash gives false, even when its name is unknown.
    bool Dispatch(std::string_view line) { return table->Dispatch(line); }

    ::Veltor::Testing::MemoryFileSystem files{
        {"sample.ftl", ::Veltor::Testing::ReadFileText(std::filesystem::path(VELTOR_SOURCE_DIR) /
                                                       "content/sample/messages/sample.ftl")}};
    // This config, the recorder and the frame manager are declared before rules, so they are
    // destroyed after the world that was given pointers to them.
    DebugPrivilegeComponentConfig privilegeConfig;
    Testing::RecordedCommands recorded;
    std::unique_ptr<FrameCommandManager> frames;
    RulesWorld rules;
    TextCommandTable* table = nullptr;
    Testing::FakeSelection* selection = nullptr;
    WorldDebugSwitches* switches = nullptr;
    SimEntity* own = nullptr;
    DebugPrivilegeComponent* privileges = nullptr;
};

// Keeps the order of the help listing, which the tests rely on being ascending.
std::vector<std::string> Names(const TextCommandTable& table) {
    std::vector<std::string> names;
    for (const auto& [name, help] : table.HelpListing()) names.push_back(name);
    return names;
}

TEST(ChatCommandClasses, EveryClassRegistersOnceTheWorldHasLoaded) {
    ChatWorld w;
    // Expected names come from the classes' own tables, so a new command is picked up here without
    // editing the list; only the number in the message below is fixed.
    std::vector<std::string> expected = {std::string(TextCommandHelp::CommandName),
                                         std::string(MatchControlCommands::PauseName),
                                         std::string(MatchControlCommands::GiveUpName)};
    for (const auto& entry : DeveloperCommands::Commands()) expected.emplace_back(entry.Name);
    for (const auto& entry : DebugToggleCommands::Commands())
        if (entry.Name != "grid-view") expected.emplace_back(entry.Name);
    // The names were gathered class by class, while the table lists them in one ascending order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(*w.table), expected) << "23 names: no grid view without the grid's renderer flag";
    EXPECT_TRUE(w.Dispatch("hello /help"));
    EXPECT_FALSE(w.Dispatch("/grid-view"));
    EXPECT_EQ(ChatWorld::Log(), std::vector<std::string>{"Unknown command: /grid-view. Type /help for the list."});

    // Building a second ChatWorld clears the shared log, so the first world's notices have to be
    // checked before this line.
    ChatWorld flagged(With(&Options::rendererFlag, true));
    EXPECT_EQ(Names(*flagged.table).size(), expected.size() + 1);
}

TEST(ChatCommandClasses, HelpListsEveryNameInOrderWithItsTextOrTheFallback) {
    ChatWorld w;
    // Has no help text of its own, which makes the listing use its fallback description.
    struct Silent final : TextCommandHandler {
        void HandleCommand(std::string_view, std::string_view) override {}
    } silent;
    // Names are stored in lower case, so this one is listed as "aardvark" and comes first. The
    // dispatch below shows that a typed name ignores case too and that help ignores its argument.
    w.table->Register("Aardvark", silent);
    EXPECT_FALSE(w.Dispatch("/HELP whatever"));
    const std::vector<std::string> log = ChatWorld::Log();
    // One line for each name plus the heading.
    ASSERT_EQ(log.size(), Names(*w.table).size() + 1);
    EXPECT_EQ(log[0], "Chat commands:");
    EXPECT_EQ(log[1], "aardvark: No description.");
    std::vector<std::string> listed;
    // Skips the heading and cuts each line at its first ": ", so a description may contain that
    // text without spoiling the name.
    for (auto line = log.begin() + 1; line != log.end(); ++line) listed.push_back(line->substr(0, line->find(": ")));
    EXPECT_EQ(listed, Names(*w.table)) << "every name, in ascending order";
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_NE(std::find(log.begin(), log.end(), "help: Lists every chat command."), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "pause: Pauses the game, or resumes it."), log.end());

    // Help needs the command table on the world entity; in a bare world without one, loading
    // raises instead of skipping the registration.
    TextCommandHelp orphan;
    RulesWorld bare;
    bare.Start();
    EXPECT_THROW(orphan.WorldLoaded(bare.World()), NullReferenceError);
}

TEST(DeveloperCommandsTest, WithDeveloperModeOffEveryCommandOnlySaysSo) {
    // A missing privilege component has to count as developer mode being off, exactly like one
    // that is present but disabled.
    for (bool withComponent : {true, false}) {
        ChatWorld w(With(&Options::privileges, withComponent));
        // With an entity selected, the selection commands would have something to send, so an
        // empty result can come only from the refusal.
        w.selection->members.push_back(w.rules.Unit(w.rules.enemy, Int3Position(2048, 2048, 0)));
        for (const auto& entry : DeveloperCommands::Commands()) {
            NotificationLog::Reset();
            // The 5 is a valid number, so the notice cannot come from a failed number check.
            EXPECT_FALSE(w.Dispatch("/" + std::string(entry.Name) + " 5"));
            EXPECT_EQ(ChatWorld::Log(), std::vector<std::string>{"Developer mode is off."}) << entry.Name;
        }
        EXPECT_TRUE(w.Take().empty());
    }

    // Without a local participant nothing happens at all.
    ChatWorld replay(With(&Options::localParticipant, false));
    for (const auto& entry : DeveloperCommands::Commands()) replay.Dispatch("/" + std::string(entry.Name));
    EXPECT_TRUE(ChatWorld::Log().empty());
    EXPECT_TRUE(replay.Take().empty());
}

TEST(DeveloperCommandsTest, CashCommandsSendTheTypedAmountOrReportABadNumber) {
    ChatWorld w;
    w.EnableDeveloperMode();
    struct Case {
        std::string_view line;
        std::string_view command;
        // No value means that the line must be refused with a notice and send nothing.
        std::optional<int32_t> extra;
    };
    // A missing amount is not an error: "/give-cash" sends 0. Text that cannot be read in full,
    // such as "12abc", and a number too large for int32_t are refused. The command name matches in
    // any case, and blanks around the amount are dropped.
    const Case cases[] = {
        {"/give-cash", DebugPrivilegeComponent::GiveCashCommand, 0},
        {"/give-cash   500 ", DebugPrivilegeComponent::GiveCashCommand, 500},
        {"/Give-Cash -250", DebugPrivilegeComponent::GiveCashCommand, -250},
        {"/give-cash lots", DebugPrivilegeComponent::GiveCashCommand, std::nullopt},
        {"/give-cash 12abc", DebugPrivilegeComponent::GiveCashCommand, std::nullopt},
        {"/give-cash-all -100", DebugPrivilegeComponent::CashForAllCommand, -100},
        {"/give-cash-all", DebugPrivilegeComponent::CashForAllCommand, 0},
        {"/give-cash-all 99999999999", DebugPrivilegeComponent::CashForAllCommand, std::nullopt},
    };
    for (const Case& c : cases) {
        NotificationLog::Reset();
        w.Dispatch(c.line);
        const std::vector<CommandRecord> issued = w.Take();
        // The refused rows end here, because the checks further down read c.extra and need it to
        // hold a value.
        if (!c.extra) {
            EXPECT_TRUE(issued.empty()) << c.line;
            EXPECT_EQ(ChatWorld::Log(), std::vector<std::string>{"That is not a whole number."}) << c.line;
            continue;
        }
        ASSERT_EQ(issued.size(), 1u) << c.line;
        EXPECT_EQ(issued[0].Name(), c.command);
        // The command for all participants also goes out just once, with the local participant as
        // its subject, not once for each of them.
        EXPECT_EQ(issued[0].Subject().get(), w.own);
        EXPECT_EQ(static_cast<int32_t>(issued[0].ExtraData()), *c.extra) << c.line;
        EXPECT_FALSE(issued[0].Queued());
        EXPECT_EQ(issued[0].Target().Kind(), TargetKind::None);
        EXPECT_TRUE(ChatWorld::Log().empty()) << c.line;
    }
}

TEST(DeveloperCommandsTest, SwitchCommandsSendTheirNamesAndTheFailureRaises) {
    ChatWorld w;
    w.EnableDeveloperMode();
    // The order must match DeveloperCommands::Commands() from index 2 on, since entry 2 + i is
    // expected to send switchNames[i]. An entry inserted before or among them shifts every later
    // pair.
    const std::string_view switchNames[] = {
        DebugPrivilegeComponent::TogglePrivilege1Command,
        DebugPrivilegeComponent::ToggleAnyProducerGroupCommand,
        DebugPrivilegeComponent::ToggleInstantProductionCommand,
        DebugPrivilegeComponent::ToggleRevealMapCommand,
        DebugPrivilegeComponent::TogglePrivilege6Command,
        DebugPrivilegeComponent::TogglePrivilege7Command,
        DebugPrivilegeComponent::ToggleAllCommand,
    };
    const auto& commands = DeveloperCommands::Commands();
    for (std::size_t i = 0; i < std::size(switchNames); ++i) {
        // The switches take no argument: the 77 is ignored and ExtraData stays 0.
        w.Dispatch("/" + std::string(commands[2 + i].Name) + " 77");
        const std::vector<CommandRecord> issued = w.Take();
        ASSERT_EQ(issued.size(), 1u) << commands[2 + i].Name;
        EXPECT_EQ(issued[0].Name(), switchNames[i]);
        EXPECT_EQ(issued[0].Subject().get(), w.own);
        EXPECT_EQ(issued[0].ExtraData(), 0u);
        EXPECT_TRUE(DebugPrivilegeComponent::IsDebugCommand(issued[0].Name()));
    }
    // Caught by hand because the message has to name the command as well; ADD_FAILURE covers the
    // case where nothing is raised.
    try {
        w.Dispatch("/crash");
        ADD_FAILURE() << "the failure command raises";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("'crash'"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(w.Take().empty());
}

TEST(DeveloperCommandsTest, SelectionCommandsSendOnePerEntityOrOwner) {
    ChatWorld w;
    w.EnableDeveloperMode();
    // With nothing selected, each of these lines is dropped without a command or a notice, even
    // though developer mode is on.
    for (std::string_view line : {"/level-up 3", "/owner-counter 4", "/supply-outage", "/kill", "/remove"})
        w.Dispatch(line);
    EXPECT_TRUE(w.Take().empty()) << "an empty selection sends nothing";
    EXPECT_TRUE(ChatWorld::Log().empty());

    // The three entities differ in what the commands look at: veteran has levels, plain has none,
    // and gone is destroyed. The enemy owns the first two and the ally the last.
    SimEntity* veteran = w.rules.Described("veteran", w.rules.enemy);
    SimEntity* plain = w.rules.Unit(w.rules.enemy, Int3Position(2048, 2048, 0));
    SimEntity* gone = w.rules.Described("veteran", w.rules.ally);
    // The destroyed entity is still put into the selection below, which shows which commands skip
    // it and which do not.
    gone->Destroy();
    gone->FinishDestroy();
    w.selection->members = {veteran, plain, gone};

    // The typed 9 is ignored and the command carries 250. Owners are collected without checking
    // whether the entity is alive, so the ally gets a command through gone alone.
    w.Dispatch("/supply-outage 9");
    std::vector<CommandRecord> issued = w.Take();
    ASSERT_EQ(issued.size(), 2u) << "one per owner, the destroyed entity's owner included";
    EXPECT_EQ(issued[0].Name(), SupplyBalanceComponent::OutageCommand);
    EXPECT_EQ(issued[0].Subject().get(), w.rules.enemy->ParticipantEntity());
    EXPECT_EQ(issued[0].ExtraData(), 250u);
    EXPECT_EQ(issued[1].Subject().get(), w.rules.ally->ParticipantEntity());

    // Both remaining entities belong to the enemy, so a command per owner comes down to one.
    w.selection->members = {veteran, plain};
    w.Dispatch("/owner-counter many");
    EXPECT_TRUE(w.Take().empty());
    EXPECT_TRUE(ChatWorld::Log().empty()) << "a bad number for the owner counter says nothing";
    w.Dispatch("/owner-counter -7");
    issued = w.Take();
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0].Name(), DebugPrivilegeComponent::AddToOwnerCounterCommand);
    EXPECT_EQ(static_cast<int32_t>(issued[0].ExtraData()), -7);

    w.selection->members = {veteran, plain, gone};
    // An unreadable number does not stop this command: "three" is sent as 0. That differs from the
    // owner counter, which sends nothing, and from the cash commands, which also log a notice. Of
    // the selection, plain is skipped for lacking levels and gone for being destroyed.
    for (std::string_view line : {"/level-up 3", "/level-up three"}) {
        w.Dispatch(line);
        issued = w.Take();
        ASSERT_EQ(issued.size(), 1u) << "only the live entity with levels: " << line;
        EXPECT_EQ(issued[0].Name(), ExperienceLevels::ExperienceLevelUpCommand);
        EXPECT_EQ(issued[0].Subject().get(), veteran);
        EXPECT_EQ(issued[0].ExtraData(), line == "/level-up 3" ? 3u : 0u);
    }

    // Here the selected entity is the target and the local participant the subject, with one
    // command for each live entity. The argument loses its outer blanks but keeps the inner one,
    // giving "fire ice".
    w.Dispatch("/kill  fire ice ");
    issued = w.Take();
    ASSERT_EQ(issued.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(issued[i].Name(), DebugPrivilegeComponent::KillTargetCommand);
        EXPECT_EQ(issued[i].Subject().get(), w.own);
        EXPECT_EQ(issued[i].Target().TargetEntity().get(), i == 0 ? veteran : plain);
        EXPECT_EQ(issued[i].TargetText(), std::optional<std::string>("fire ice"));
    }
    w.Dispatch("/remove");
    issued = w.Take();
    ASSERT_EQ(issued.size(), 2u);
    EXPECT_EQ(issued[1].Name(), DebugPrivilegeComponent::RemoveTargetCommand);
    EXPECT_EQ(issued[1].Target().TargetEntity().get(), plain);
    // Without an argument the target text is absent, not an empty string.
    EXPECT_FALSE(issued[1].TargetText().has_value());
    EXPECT_TRUE(ChatWorld::Log().empty());
}

TEST(DebugToggleCommandsTest, TogglesFlipTheSwitchesTheReadersSee) {
    ChatWorld w(With(&Options::rendererFlag, true));
    SimEntity* worldEntity = w.rules.World().WorldEntity();
    // The switches are looked up by the types their readers ask for, so a toggle has to be visible
    // through these and not only through WorldDebugSwitches.
    const auto* combat = worldEntity->GetOrDefault<CombatGeometrySwitch>();
    const auto* render = worldEntity->GetOrDefault<RenderDebugOptions>();
    const auto* texts = worldEntity->GetOrDefault<DebugTextOverlaySettings>();
    ASSERT_TRUE(combat != nullptr && render != nullptr && texts != nullptr);
    WorldDebugSwitches& s = *w.switches;

    w.Dispatch("/combat-geometry");
    w.Dispatch("/render-geometry");
    w.Dispatch("/debug-text");
    EXPECT_TRUE(combat->ShowsCombatGeometry() && render->ShowRenderGeometry() && texts->OverlayEnabled());
    EXPECT_EQ(texts->OverlayFont(), nullptr) << "no font switch, no font";
    // A second use turns the switch off again; the result is read from s this time, which shows
    // that both views share one flag.
    w.Dispatch("/combat-geometry");
    EXPECT_FALSE(s.CombatGeometry);

    w.Dispatch("/grid-view");
    EXPECT_TRUE(s.RendererFlagPath && s.RendererFlagPreview);
    // This command is more than an on and off switch: the first use sets both flags, and the
    // second clears the preview while the path stays on.
    w.Dispatch("/grid-view");
    EXPECT_TRUE(s.RendererFlagPath);
    EXPECT_FALSE(s.RendererFlagPreview);

    // The entity index follows the privileges: disabled ones keep it.
    w.Dispatch("/entity-index");
    EXPECT_FALSE(render->ShowEntityIndex());
    // With privileges enabled, the same line that had no effect above now flips the index.
    w.EnableDeveloperMode();
    w.Dispatch("/entity-index");
    EXPECT_TRUE(render->ShowEntityIndex());
    // Without a privilege component the toggle works freely, the opposite of the developer
    // commands, which treat a missing component as developer mode being off.
    ChatWorld without(With(&Options::privileges, false));
    without.Dispatch("/entity-index");
    EXPECT_TRUE(without.switches->EntityIndex);
    EXPECT_TRUE(w.Take().empty() && without.Take().empty()) << "toggles issue nothing";
    EXPECT_TRUE(ChatWorld::Log().empty());
}

TEST(MatchControlCommandsTest, PauseRequestsThePauseAndASecondUseResumes) {
    ChatWorld w;
    SimulationWorld& world = w.rules.World();
    w.Dispatch("/pause");
    // The request is visible at once, while the pause itself takes effect only later.
    EXPECT_TRUE(world.PauseRequested());
    EXPECT_FALSE(world.Paused()) << "the world pauses when the request's frame comes";
    // The second use goes by the pending request, not by whether the world is paused, so it sends
    // the resume text although the world never stopped.
    w.Dispatch("/Pause");
    EXPECT_FALSE(world.PauseRequested());
    std::vector<CommandRecord> issued = w.Take();
    ASSERT_EQ(issued.size(), 2u);
    EXPECT_EQ(issued[0].Name(), SimulationWorld::PauseCommandName);
    EXPECT_EQ(issued[0].TargetText(), std::optional<std::string>(SimulationWorld::PauseText));
    EXPECT_EQ(issued[1].TargetText(), std::optional<std::string>(SimulationWorld::ResumeText));

    // A player whose game is decided may not pause a game that is not local.
    w.rules.viewer->SetOutcome(MatchControlCommands::EndedOutcome);
    w.Dispatch("/pause");
    EXPECT_TRUE(w.Take().empty());
    EXPECT_FALSE(MatchControlCommands::MayAlwaysPause(world));
    // Without a local participant there is nobody to pause for, so the line sends nothing.
    ChatWorld replay(With(&Options::localParticipant, false));
    replay.Dispatch("/pause");
    EXPECT_TRUE(replay.Take().empty());

    // In a local game it may.
    ChatWorld local(With(&Options::localGame, true));
    EXPECT_TRUE(MatchControlCommands::MayAlwaysPause(local.rules.World()));
    // The outcome is ended first, so that only the local game can be what allows the pause.
    local.rules.viewer->SetOutcome(MatchControlCommands::EndedOutcome);
    local.Dispatch("/pause");
    EXPECT_TRUE(local.rules.World().PauseRequested());
    // Read from the frame manager, since a local world does not use the recorder.
    ASSERT_EQ(local.frames->LocalCommands().size(), 1u);
    EXPECT_EQ(local.frames->LocalCommands()[0].Name(), SimulationWorld::PauseCommandName);
}

TEST(MatchControlCommandsTest, GiveUpSendsOneCommandForTheLocalParticipant) {
    ChatWorld w;
    // The trailing word is ignored; giving up takes no argument and does not ask for confirmation.
    w.Dispatch("/surrender now");
    const std::vector<CommandRecord> issued = w.Take();
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0].Name(), IndexedEntryList::SurrenderCommand);
    EXPECT_EQ(issued[0].Subject().get(), w.own);
    EXPECT_FALSE(issued[0].Queued());
    EXPECT_EQ(issued[0].Target().Kind(), TargetKind::None);

    // With no local participant there is no one to give up, and no command is sent.
    ChatWorld replay(With(&Options::localParticipant, false));
    replay.Dispatch("/surrender");
    EXPECT_TRUE(replay.Take().empty());
}

} // namespace ChatCommandClassesTests
} // namespace Veltor::Common

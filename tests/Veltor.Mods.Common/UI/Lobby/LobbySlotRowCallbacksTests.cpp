/*
 * Exercises the callbacks behind the lobby's lists, spawn markers and name field, from stateless
 * predicates and text helpers up to rows and fields wired to a session. Plain tests feed
 * hand-built clients to the helpers; the fixtures add a lobby whose local client has index 1, next
 * to a bot with index 2. Clicks and commits end as command text that the tests read back with
 * Sent(). Reading empties that record, so an expectation lists only what was sent since the
 * previous read. Rows and fields look their client up when asked, so tests may change the session
 * after building them.
 */
#include "Veltor.Mods.Common/UI/Lobby/LobbySlotRowCallbacks.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LocalHostCheck.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/UI/LobbyCallbackFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LobbySlotRowCallbacksTests {

using Rows = LobbySlotRowCallbacks;

// Index and Name keep their defaults here, so a test that needs them sets them afterwards. A slot
// of std::nullopt gives a client without a seat, and spawn lands in SlotValueA.
SessionClient ClientWith(std::optional<std::string> slot, bool admin, int32_t spawn = 0,
                         ClientState state = ClientState::NotReady) {
    SessionClient client;
    client.Slot = std::move(slot);
    client.IsAdmin = admin;
    client.SlotValueA = spawn;
    client.State = state;
    return client;
}

class LobbyHelpersTest : public ::testing::Test {
protected:
    // Localization is shared by the whole process, so the texts are loaded anew for this fixture.
    // The file system member is declared further down but is still built before this body runs.
    LobbyHelpersTest() {
        const std::vector<std::string> manifest = {"lobby.ftl"};
        Localization::Shared().Initialize("en", manifest, texts);
    }
    Veltor::Testing::MemoryFileSystem texts{{"lobby.ftl", "some-key = Some text\n"}};
};

TEST_F(LobbyHelpersTest, StatelessBuilderCallbacks) {
    EXPECT_EQ(LobbyHelpers::TimesFive(3), 15);
    std::vector<int32_t> numbers;
    const std::vector<std::string> elements = {"a", "b", "c"};
    // NextIndex ignores the element and returns the index plus one: 0, 1 and 2 become 1, 2 and 3.
    for (std::size_t i = 0; i < elements.size(); ++i)
        numbers.push_back(LobbyHelpers::NextIndex(elements[i], static_cast<int32_t>(i)));
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(LobbyHelpers::LocalizedOrEmpty(std::nullopt), "");
    EXPECT_EQ(LobbyHelpers::LocalizedOrEmpty(std::string("some-key")), "Some text");
    // Neither key is in lobby.ftl, so the expected values come from LocalizeText itself and the
    // check holds however a missing text is rendered.
    EXPECT_EQ(LobbyHelpers::LocalizeAll({"a-key", "b-key"}),
              (std::vector<std::string>{LocalizeText("a-key"), LocalizeText("b-key")}));
    EXPECT_EQ(LobbyHelpers::PercentCaption(25), "25" + std::string(PercentSuffix));
    // PercentCaption starts from the whole number 25, this call from the fraction 0.25; both must
    // give the same digits and suffix.
    EXPECT_EQ(FormatPercentText(0.25f, 0, 1), "25" + std::string(PercentSuffix)) << "the same suffix";
    EXPECT_TRUE(LobbyHelpers::AlwaysTrue());
    EXPECT_FALSE(LobbyHelpers::AlwaysFalse());
    EXPECT_EQ(LobbyHelpers::FixedEmptyText(), std::string(LobbyHelpers::EmptyEntryText));
    const LobbyHelpers::BuilderRecord<int, std::string, bool> record(1, "two", true);
    EXPECT_EQ(record.First, 1);
    EXPECT_EQ(record.Second, "two");
    EXPECT_TRUE(record.Third);
}

TEST(LobbyHelpers, ClientFilters) {
    struct Case {
        const char* name;
        SessionClient client;
        bool hasSlot, noSlot, unslottedNonAdmin, admin;
    };
    // The admin spectator is the case that separates NoSlot from UnslottedNonAdmin: it has no
    // slot, yet only the first filter accepts it.
    const std::vector<Case> cases = {
        {"player", ClientWith("Multi0", false), true, false, false, false},
        {"admin player", ClientWith("Multi0", true), true, false, false, true},
        {"spectator", ClientWith(std::nullopt, false), false, true, true, false},
        {"admin spectator", ClientWith(std::nullopt, true), false, true, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyHelpers::HasSlot(c.client), c.hasSlot) << c.name;
        EXPECT_EQ(LobbyHelpers::NoSlot(c.client), c.noSlot) << c.name;
        EXPECT_EQ(LobbyHelpers::UnslottedNonAdmin(c.client), c.unslottedNonAdmin) << c.name;
        EXPECT_EQ(LobbyHelpers::ClientIsAdmin(c.client), c.admin) << c.name;
    }
    for (ClientState state : {ClientState::Prepared, ClientState::NotReady, ClientState::Dropped})
        EXPECT_FALSE(LobbyHelpers::IsReady(ClientWith("Multi0", false, 0, state)));
    EXPECT_EQ(static_cast<int32_t>(ClientState::NotReady), 1);
    SessionClient three = ClientWith("Multi0", false);
    // A test for values above NotReady, which is 1, would wrongly accept the raw value 3; only
    // Ready itself may count.
    three.State = static_cast<ClientState>(3);
    EXPECT_FALSE(LobbyHelpers::IsReady(three));
    EXPECT_TRUE(LobbyHelpers::IsReady(ClientWith("Multi0", false, 0, ClientState::Ready)));
    EXPECT_EQ(LobbyHelpers::SpawnOf(ClientWith("Multi0", false, 4)), 4);

    SessionClient named = ClientWith("Multi0", false);
    named.Index = 7;
    named.Name = "Some One";
    // The command carries the index before the name, and the name goes in unquoted with its space:
    // index 7 and "Some One" give "kick 7 Some One".
    const CommandRecord command = LobbyHelpers::ClientCommand(named);
    EXPECT_TRUE(command.Immediate());
    EXPECT_EQ(command.TargetText(), "kick 7 Some One");
}

TEST(LobbyHelpers, SplitAtFirst) {
    using Split = std::pair<std::optional<std::string>, std::optional<std::string>>;
    EXPECT_EQ(LobbyHelpers::SplitAtFirst(std::string("Title\nText\nMore"), "\n"), Split("Title", "Text\nMore"));
    // A separator at position 0 doesn't split, so the text stays whole with its line break and
    // there is no second part. In the case above, only the first break splits and the later one
    // stays in the second part.
    EXPECT_EQ(LobbyHelpers::SplitAtFirst(std::string("\nText"), "\n"), Split("\nText", std::nullopt));
    EXPECT_EQ(LobbyHelpers::SplitAtFirst(std::string("Only"), "\n"), Split("Only", std::nullopt));
    // An empty string is treated like an absent one: both parts are missing, rather than the first
    // being empty.
    EXPECT_EQ(LobbyHelpers::SplitAtFirst(std::string(), "\n"), Split(std::nullopt, std::nullopt));
    EXPECT_EQ(LobbyHelpers::SplitAtFirst(std::nullopt, "\n"), Split(std::nullopt, std::nullopt));
}

TEST(LobbyHelpers, ASpawnPointIsAskedForOnlyWhenFree) {
    LobbyTesting::LobbyManager lobby(1);
    lobby.AddClient(1, "Me").Slot = "Multi0";
    lobby.AddClient(2, "Other").SlotValueA = 2;
    // Point 2 is now taken by the other client and point 3 is disabled through the session's set,
    // which leaves 1 free.
    lobby.Session().IntegerSet.insert(3);
    const SessionClient* other = lobby.Session().ClientWithIndex(2);
    LobbyHelpers::LobbySlotMessage(lobby.manager, nullptr, 2);
    LobbyHelpers::LobbySlotMessage(lobby.manager, nullptr, 3);
    EXPECT_TRUE(lobby.Sent().empty()) << "taken and disabled points";
    // Without a client the request is for the local one, hence "spawn 1 1"; with a client its own
    // index is used, hence "spawn 2 0".
    LobbyHelpers::LobbySlotMessage(lobby.manager, nullptr, 1);
    LobbyHelpers::LobbySlotMessage(lobby.manager, other, 0);
    EXPECT_EQ(lobby.Sent(), (std::vector<std::string>{"spawn 1 1", "spawn 2 0"}));
}

class LobbySlotRowCallbacksTest : public TextFieldTesting::TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        // The lambda reads the host member at call time, so a test can become host halfway through
        // by setting the flag.
        LocalHostCheck::InstallForTesting([this] { return host; });
        SessionClient& me = lobby.AddClient(1, "Me");
        // The reference is used up before the second AddClient, since growing the client list may
        // move the records.
        me.Slot = "Multi0";
        me.SlotValueC = 75;
        lobby.AddClient(2, "Bot").Bot = "easy";
        rowTemplate->AddChild(label);
        rowTemplate->AddChild(icon);
        label->Id = Rows::RowLabelId;
        label->FontName = "Regular";
        label->Bounds.Width = 50;
        icon->Id = Rows::RowImageId;
    }
    void TearDown() override {
        // The installed check captures this fixture, so it has to be replaced before the fixture
        // is destroyed.
        LocalHostCheck::InstallForTesting({});
        TextFieldTest::TearDown();
    }
    // Returns the text by value, so it can be called on a temporary row that is gone at the end of
    // the expression.
    static std::optional<std::string> Caption(ListRowControl& row) {
        return row.GetByIdOrFail<TextLabelControl>(Rows::RowLabelId).TextSource();
    }
    // Looks the client up on every call and dereferences the result, so it must not be used once a
    // test has cleared the clients.
    SessionClient& Me() { return *lobby.Session().ClientWithIndex(1); }

    // Declared before the list state, which takes the address of this lobby's manager while the
    // members are being initialised.
    LobbyTesting::LobbyManager lobby{1};
    std::shared_ptr<Rows::ListState> list = std::make_shared<Rows::ListState>(Rows::ListState{&lobby.manager, 1});
    std::shared_ptr<ListRowControl> rowTemplate = std::make_shared<ListRowControl>();
    std::shared_ptr<TextLabelControl> label = std::make_shared<TextLabelControl>();
    std::shared_ptr<PictureControl> icon = std::make_shared<PictureControl>();
    bool host = false;
};

TEST_F(LobbySlotRowCallbacksTest, CaptionsOfTheValueLists) {
    EXPECT_EQ(Caption(*Rows::TeamRow(*rowTemplate, list, 0)), std::string(Rows::NoValueText));
    EXPECT_EQ(Caption(*Rows::TeamRow(*rowTemplate, list, 3)), "3");
    EXPECT_EQ(Caption(*Rows::SpawnRow(*rowTemplate, list, 0)), std::string(Rows::NoValueText));
    // Spawn points are numbered from 1 and shown as letters, so 1 is A and 3 is C; 0 has the
    // no-value text, and 300 falls back to its digits.
    EXPECT_EQ(Caption(*Rows::SpawnRow(*rowTemplate, list, 3)), "C");
    EXPECT_EQ(Caption(*Rows::SpawnRow(*rowTemplate, list, 1)), "A");
    EXPECT_EQ(Rows::SpawnCaption(300), "300") << "beyond the letters";
    const auto handicap = Rows::HandicapRow(*rowTemplate, list, 75);
    EXPECT_EQ(Caption(*handicap), "75" + std::string(PercentSuffix));
    // SetUp gave client 1 a SlotValueC of 75, so the row for 75 is the selected one and the row
    // for 50 is not.
    EXPECT_TRUE(handicap->SelectedCheck());
    EXPECT_FALSE(Rows::HandicapRow(*rowTemplate, list, 50)->SelectedCheck());
}

TEST_F(LobbySlotRowCallbacksTest, RowClicksSendTheirCommands) {
    // SlotValueB is what team rows compare with, as SlotValueC is for handicap rows and ChoiceText
    // for faction rows.
    Me().SlotValueB = 2;
    const auto team = Rows::TeamRow(*rowTemplate, list, 2);
    EXPECT_TRUE(team->SelectedCheck());
    team->Activated();
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"team 1 2"}) << "the selected row sends again";
    Rows::HandicapRow(*rowTemplate, list, 50)->Activated();
    Rows::SpawnRow(*rowTemplate, list, 4)->Activated();
    Rows::FactionRow(*rowTemplate, list, "north", {"faction-north", std::nullopt})->Activated();
    EXPECT_EQ(lobby.Sent(), (std::vector<std::string>{"handicap 1 50", "spawn 1 4", "faction 1 north"}));
    // A row whose client the session lost does nothing when asked.
    lobby.Session().Clients.clear();
    // The row was selected before the clear, so this shows that the check consults the session
    // again instead of keeping its first answer.
    EXPECT_FALSE(team->SelectedCheck());
}

TEST_F(LobbySlotRowCallbacksTest, FactionRowsShowTheTruncatedNameTheFlagAndTheDescription) {
    Me().ChoiceText = "north";
    const auto row =
        Rows::FactionRow(*rowTemplate, list, "north", {"A faction with a long name", std::string("Title\nThe rest")});
    EXPECT_TRUE(row->SelectedCheck());
    // 10 pixels a character in a 50 pixel label.
    EXPECT_EQ(Caption(*row), "A ...");
    // The description is split at its first line break, the title becoming the hint and the
    // remainder its detail. Without a description both stay unset, as the second row shows.
    EXPECT_EQ(row->HintTextSource(), "Title");
    EXPECT_EQ(row->HintDetailSource(), "The rest");
    auto& image = row->GetByIdOrFail<PictureControl>(Rows::RowImageId);
    EXPECT_EQ(image.ImageNameSource(), "north");
    EXPECT_EQ(image.ImageCollectionSource(), std::string(Rows::FlagCollection));
    const auto plain = Rows::FactionRow(*rowTemplate, list, "south", {"South", std::nullopt});
    EXPECT_FALSE(plain->SelectedCheck());
    EXPECT_EQ(plain->HintTextSource(), std::nullopt);
    EXPECT_EQ(plain->HintDetailSource(), std::nullopt);
}

TEST_F(LobbySlotRowCallbacksTest, EditableClientsFiltersMarkersAndStatus) {
    const SessionClient& bot = *lobby.Session().ClientWithIndex(2);
    // The local client is editable even when this machine isn't the host; the bot becomes editable
    // only once the host check answers true.
    EXPECT_TRUE(Rows::ClientEditable(lobby.manager, Me()));
    EXPECT_FALSE(Rows::ClientEditable(lobby.manager, bot));
    host = true;
    EXPECT_TRUE(Rows::ClientEditable(lobby.manager, bot));

    struct Case {
        int32_t flag;
        SessionClient client;
        bool result;
    };
    // Flag 1 accepts slotted clients whose spawn is 0, flag 0 those with a spawn chosen. A client
    // without a slot fails even where its spawn matches the flag.
    for (const Case& c : std::vector<Case>{{1, ClientWith("Multi0", false, 0), true},
                                           {1, ClientWith("Multi0", false, 2), false},
                                           {0, ClientWith("Multi0", false, 2), true},
                                           {0, ClientWith("Multi0", false, 0), false},
                                           {1, ClientWith(std::nullopt, false, 0), false}})
        EXPECT_EQ(Rows::SlottedBySpawnFlag(c.flag, c.client), c.result) << c.flag << " " << c.client.SlotValueA;
    EXPECT_TRUE(Rows::SpawnOwnerTest(2)(ClientWith("Multi0", false, 2)));
    EXPECT_FALSE(Rows::SpawnOwnerTest(2)(ClientWith("Multi0", false, 3)));

    // A 20 x 10 marker about (100, 100).
    EXPECT_TRUE(Rows::SpawnMarkerHit({110, 100}, {100, 100}, 20, 10));
    // The points fit an ellipse with half-axes 10 and 5, edge included. (108, 104) lies inside the
    // bounding box but misses: 0.8 squared plus 0.8 squared is 1.28, above 1.
    EXPECT_TRUE(Rows::SpawnMarkerHit({100, 95}, {100, 100}, 20, 10));
    EXPECT_FALSE(Rows::SpawnMarkerHit({108, 104}, {100, 100}, 20, 10));
    EXPECT_FALSE(Rows::SpawnMarkerHit({111, 100}, {100, 100}, 20, 10));

    Rows::StatusHolder holder;
    // Levels 0 to 2 have their own colours; the values on either side of that range share one
    // grey, which a null holder gets as well.
    for (auto [level, colour] : std::vector<std::pair<int32_t, uint32_t>>{
             {0, 0xFF32CD32u}, {1, 0xFFFFA500u}, {2, 0xFFFF0000u}, {3, 0xFF808080u}, {-1, 0xFF808080u}}) {
        holder.Level = level;
        EXPECT_EQ(Rows::StatusColour(&holder), ArgbColor(colour)) << level;
    }
    EXPECT_EQ(Rows::StatusColour(nullptr), ArgbColor(0xFF808080u));
}

class LobbyNameFieldTest : public LobbySlotRowCallbacksTest {
protected:
    void SetUp() override {
        LobbySlotRowCallbacksTest::SetUp();
        field = MakeField<TextInputControl>({0, 0, 200, 20});
        // The field already holds the client's current name when the callbacks are installed, so
        // the tests start with nothing to commit.
        field->SetText("Me");
        Rows::InstallNameField(field, lobby.manager, 1, settings);
    }
    // Typing alone sends nothing; losing the focus is what commits the text.
    void Commit(std::string_view typed) {
        field->SetText(typed);
        field->OnFocusLost();
    }
    bool Saved() const { return std::filesystem::exists(directory.Path() / "settings.yaml"); }

    // The settings path is built from this directory, so it must be declared before the settings;
    // it is also destroyed after them.
    Veltor::Testing::TempDirectory directory;
    LaunchArguments arguments;
    UserSettings settings{directory.Path() / "settings.yaml", arguments};
    std::shared_ptr<TextInputControl> field;
};

TEST_F(LobbyNameFieldTest, ANewNameIsNormalisedSanitisedSentAndSaved) {
    Commit("Me");
    EXPECT_TRUE(lobby.Sent().empty()) << "the current name";
    // Checked before a name is accepted, because the file stays in place once it has been written.
    EXPECT_FALSE(Saved());
    Commit("");
    EXPECT_EQ(field->Text(), "Me") << "an empty name puts the current one back";
    EXPECT_TRUE(lobby.Sent().empty());
    // The typed name ends in a plain e followed by a combining acute accent, six bytes in all. It
    // is composed into the single character é, five bytes, and that form reaches the field, the
    // command and the settings alike.
    Commit("Caf"
           "e\xcc\x81");
    EXPECT_EQ(field->Text(), "Caf\xc3\xa9");
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"name Caf\xc3\xa9"});
    EXPECT_EQ(settings.Player.Name, "Caf\xc3\xa9");
    EXPECT_TRUE(Saved());
}

TEST_F(LobbyNameFieldTest, EscapeThenLosingFocusKeepsTheName) {
    // Escape yields the focus, and the field's loss of focus follows at once.
    field->SetText("Other");
    // Had the focus loss still committed, "name Other" would have been sent and the settings file
    // written.
    EXPECT_TRUE(field->OnEscapeKey(KeyboardInput{}));
    EXPECT_EQ(field->Text(), "Me");
    EXPECT_TRUE(lobby.Sent().empty());
    EXPECT_FALSE(Saved());
    // The next loss of focus commits again.
    Commit("Next");
    EXPECT_EQ(lobby.Sent(), std::vector<std::string>{"name Next"});
}

TEST_F(LobbyNameFieldTest, AReadyClientsFieldIsDisabledAndEnterYieldsTheFocus) {
    EXPECT_FALSE(field->IsDisabled());
    Me().State = ClientState::Ready;
    // The disabled state is read from the session on request, so the field reacts without being
    // installed again. Once the client is gone it counts as enabled, but a commit is dropped.
    EXPECT_TRUE(field->IsDisabled());
    EXPECT_TRUE(field->OnEnterKey(KeyboardInput{}));
    lobby.Session().Clients.clear();
    EXPECT_FALSE(field->IsDisabled());
    Commit("Nobody");
    EXPECT_TRUE(lobby.Sent().empty()) << "a field whose client is gone sends nothing";
}

} // namespace LobbySlotRowCallbacksTests
} // namespace Veltor::Common

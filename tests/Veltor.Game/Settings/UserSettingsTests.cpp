/*
 * Covers UserSettings, which loads typed sections from an indented text file, lays launch words
 * over them and writes back what differs from the defaults. Saving works on the entries read from
 * the file, so comments, unknown sections and values that did not convert survive it. Most tests
 * follow one path: write a file, construct the settings, change fields, save, then compare the
 * text or load it into a second object. The rest cover the server section's separate file, file
 * permissions, refused input and the small helpers for paths and names.
 */
#include "Veltor.Game/Settings/UserSettings.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/ErrorMessage.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace UserSettingsTests {

namespace fs = std::filesystem;

// Each test gets its own directory and its own log capture, so counts of log lines start from
// nothing. An empty LaunchArguments stands by for loads in which the file alone should speak.
class UserSettingsTest : public ::testing::Test {
protected:
    // Returns the full path so that a test can hand it straight to the constructor. Calling it
    // again with the same name replaces the file, which the loop over switch words relies on.
    fs::path Write(const std::string& name, std::string_view text) {
        fs::path path = dir_ / name;
        WriteFileAtomically(path, text);
        return path;
    }
    std::string Read(const fs::path& path) const { return Testing::ReadFileText(path); }

    Testing::TempDirectory dir_;
    Testing::CapturedLog log_;
    LaunchArguments none_;
};

TEST_F(UserSettingsTest, SavingDropsDefaultsAndKeepsCommentsAndUnknownEntriesByteForByte) {
    // Colour and MaxFramerate hold their defaults here and WindowWidth does not, so saving should
    // remove the first two lines and keep the third. The comment above Colour stays even though
    // its entry goes.
    fs::path path = Write("settings.yaml", "# written by hand\n"
                                           "Player:\n"
                                           "\tName: Ada\n"
                                           "\t# my favourite colour, which is the default\n"
                                           "\tColour: C82020\n"
                                           "Graphics:\n"
                                           "\tMaxFramerate: 60\n"
                                           "\tWindowWidth: 1280\n"
                                           "\n"
                                           "Plugins: # not ours\n"
                                           "\tList: a, b\n");
    UserSettings settings(path, none_);
    EXPECT_EQ(settings.Player.Name, "Ada");
    EXPECT_EQ(settings.Graphics.WindowWidth, 1280);

    settings.Save();
    // Sections the file lacked are added after the unknown Plugins section, with a heading even
    // when they have nothing to store. Uuid is written because it was made for this user and is no
    // default.
    EXPECT_EQ(Read(path), "# written by hand\n"
                          "Player:\n"
                          "\tName: Ada\n"
                          "\t# my favourite colour, which is the default\n"
                          "Graphics:\n"
                          "\tWindowWidth: 1280\n"
                          "\n"
                          "Plugins: # not ours\n"
                          "\tList: a, b\n"
                          "Game:\n"
                          "Sound:\n"
                          "Hosting:\n"
                          "Debug:\n"
                          "\tUuid: " +
                              settings.Debug.Uuid +
                              "\n"
                              "Overrides:\n");
    // After a save the entries in memory match a fresh parse of the file, so the next save starts
    // from what is really on disk.
    EXPECT_EQ(settings.FileEntries(), ParseTextFile(path, false));

    // The identifier is made once and then read back.
    UserSettings again(path, none_);
    EXPECT_EQ(again.Debug.Uuid, settings.Debug.Uuid);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(UserSettingsTest, AValueChangedBackToItsDefaultLeavesTheFile) {
    fs::path path = dir_ / "nested" / "settings.yaml"; // the folder is made on saving
    // A missing file, even in a missing folder, is no error: the settings start from their
    // defaults with no entries.
    UserSettings settings(path, none_);
    EXPECT_TRUE(settings.FileEntries().empty());
    // 0.25 has an exact binary form, so the value can be compared with plain equality after its
    // trip through text.
    settings.Sound.MusicVolume = 0.25f;
    settings.Sound.Device = "hw:1";
    settings.Save();
    UserSettings read(path, none_);
    EXPECT_EQ(read.Sound.MusicVolume, 0.25f);
    EXPECT_EQ(read.Sound.Device, "hw:1");

    // 0.5 is the default volume and an empty Device is the default device, so both lines should
    // leave the file.
    read.Sound.MusicVolume = 0.5f;
    read.Sound.Device.reset();
    read.Save();
    // Searching for 'Volume' alone also shows that no other volume setting was written along the
    // way.
    EXPECT_EQ(Read(path).find("Volume"), std::string::npos) << Read(path);
    EXPECT_EQ(Read(path).find("Device"), std::string::npos) << Read(path);
    EXPECT_FALSE(UserSettings(path, none_).Sound.Device);
}

TEST_F(UserSettingsTest, ValuesThatDoNotConvertFallBackToTheirDefaultsAndAreLogged) {
    fs::path path = Write("settings.yaml", "Graphics:\n"
                                           "\tMaxFramerate: many\n"
                                           "\tUIScale: big\n"
                                           "\tWindowWidth: 800\n"
                                           "Game:\n"
                                           "\tSwapMouseButtons:\n" // no text at all
                                           "\tAllowDownloading: perhaps\n"
                                           "\tZoomSpeed: 0.5\n"
                                           "Player:\n"
                                           "\tColour: purple\n");
    UserSettings settings(path, none_);
    EXPECT_EQ(settings.Graphics.MaxFramerate, 60);
    EXPECT_EQ(settings.Graphics.UIScale, 1.0f);
    EXPECT_EQ(settings.Graphics.WindowWidth, 800) << "the fields after a bad one still load";
    EXPECT_FALSE(settings.Game.SwapMouseButtons);
    EXPECT_TRUE(settings.Game.AllowDownloading);
    EXPECT_EQ(settings.Game.ZoomSpeed, 0.5f);
    // Six hex digits give an opaque colour: C82020 in the file's notation is 0xFFC82020 here.
    EXPECT_EQ(settings.Player.Colour, ArgbColor(0xFFC82020));
    // In field order.
    EXPECT_EQ(log_.Lines(), (std::vector<std::string>{
                                "debug: Settings value 'big' of UIScale is not a valid Single; the default '1' is "
                                "used.",
                                "debug: Settings value 'many' of MaxFramerate is not a valid Int32; the default '60' "
                                "is used.",
                                "debug: Settings value '' of SwapMouseButtons is not a valid Boolean; the default "
                                "'False' is used.",
                                "debug: Settings value 'perhaps' of AllowDownloading is not a valid Boolean; the "
                                "default 'True' is used.",
                                "debug: Settings value 'purple' of Colour is not a valid ArgbColor; the default "
                                "'C82020' is used.",
                            }));
}

// A section with the value types whose conversions raise at once rather than
// asking the loader's invalid-value handler.
class StrictSection final : public SettingsSectionOf<StrictSection> {
public:
    // These initial values are what the loader must fall back to, so they differ from one another
    // and from the text used in the test.
    Int2Pair Pair{3, 4};
    IntRect Rect{1, 2, 3, 4};
    // Described last, so that its value shows loading went on after both earlier fields had
    // raised.
    int32_t After = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StrictSection>("StrictSection")
                                          .Field("Pair", &StrictSection::Pair)
                                          .Field("Rect", &StrictSection::Rect)
                                          .Field("After", &StrictSection::After);
        return info;
    }
};

TEST_F(UserSettingsTest, StrictConversionsFallBackToo) {
    // Pair has a second part that is no number, and Rect has two numbers where four are needed.
    std::vector<TextEntry> entries = ParseTextString("S:\n\tPair: 1,x\n\tRect: 9,9\n\tAfter: 7\n", "test", true);
    StrictSection section;
    // Set to something other than the default first. A loader that merely skipped the bad value
    // would leave 8,8, while the expected 3,4 is the default.
    section.Pair = Int2Pair{8, 8};
    // LoadSection takes any section object and the node to read, so no settings file is needed.
    // The name S plays no part, since the node is handed over directly.
    UserSettings::LoadSection(entries[0].Node(), section);
    EXPECT_EQ(section.Pair, (Int2Pair{3, 4})) << "the default, not the value before";
    EXPECT_EQ(section.Rect, (IntRect{1, 2, 3, 4}));
    EXPECT_EQ(section.After, 7);
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_EQ(log_.Lines()[0],
              "debug: Settings value '1,x' of Pair is not a valid Int2Pair; the default '3,4' is used.");
}

TEST_F(UserSettingsTest, OverridesAreReadInOrderAndBadOnesAreKeptForWritingBack) {
    // Speed is given twice on purpose: the later value 3,1 wins but keeps the first one's place,
    // ahead of Zoom. Broken does not convert, so it is logged and left out of the table, which
    // gives a count of 2.
    fs::path path = Write("settings.yaml", "Overrides:\n"
                                           "\tSpeed: 2,1\n"
                                           "\tBroken: 1,x\n"
                                           "\tZoom: 5,5\n"
                                           "\tSpeed: 3,1\n");
    UserSettings settings(path, none_);
    ASSERT_EQ(settings.Overrides.Count(), 2u);
    EXPECT_EQ(settings.Overrides.At(0), (UserSettings::OverrideTable::Entry{"Speed", Int2Pair{3, 1}}));
    EXPECT_EQ(settings.Overrides.At(1), (UserSettings::OverrideTable::Entry{"Zoom", Int2Pair{5, 5}}));
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("'Broken'"), std::string::npos) << log_.Lines()[0];

    // A new key goes to the end of the table, after Zoom.
    settings.Overrides.Set("Fog", Int2Pair{0, 1});
    settings.Save();
    std::string text = Read(path);
    // The table is written first, in its own order, and the line that did not convert follows with
    // its text unchanged. A user's typing error is therefore not lost by saving.
    EXPECT_NE(text.find("Overrides:\n\tSpeed: 3,1\n\tZoom: 5,5\n\tFog: 0,1\n\tBroken: 1,x\n"), std::string::npos)
        << text;
}

TEST_F(UserSettingsTest, LaunchValuesWinOverTheFile) {
    fs::path path = Write("settings.yaml", "Graphics:\n\tMaxFramerate: 120\n\tWindowWidth: 800\n");
    // Keys are matched by exact letter case, so player.Faction sets nothing. It also logs nothing:
    // the single log line expected below is the one for 'wide'.
    LaunchArguments arguments({"Graphics.MaxFramerate=30", "Graphics.WindowWidth=wide", "Player.Name=Grace",
                               "player.Faction=Ignored", "Hosting.Port=4000"});
    UserSettings settings(path, arguments);
    EXPECT_EQ(settings.Graphics.MaxFramerate, 30);
    // The fallback for a bad launch value is what the file gave, 800, and not the field's default.
    EXPECT_EQ(settings.Graphics.WindowWidth, 800) << "a launch value that does not convert changes nothing";
    EXPECT_EQ(settings.Player.Name, "Grace");
    EXPECT_EQ(settings.Player.Faction, "Random");
    EXPECT_EQ(settings.Server.Port, 4000);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("'wide' of Graphics.WindowWidth"), std::string::npos) << log_.Lines()[0];
    EXPECT_EQ(settings.Launch().GetValue("Player.Name", ""), "Grace");
}

// Every Boolean setting takes the same switch words, from the file and as a
// launch word: on/off, true/false and 1/0 in any letter case; anything
// else leaves the value as it was and is logged.
TEST_F(UserSettingsTest, BooleanSettingsTakeTheSwitchWordsFromTheFileAndTheLaunch) {
    // An empty expected value marks a word that must be refused.
    struct Case {
        std::string word;
        std::optional<bool> expected;
    };
    const Case cases[] = {{"on", true},          {"ON", true},        {"true", true},    {"True", true},   {"1", true},
                          {"off", false},        {"Off", false},      {"false", false},  {"FALSE", false}, {"0", false},
                          {"yes", std::nullopt}, {"2", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.word + "'");
        // The file turns the switch the other way first, so that each word
        // is seen to change it (or, refused, to leave it).
        const bool before = !c.expected.value_or(false);
        // For 'on' the file says 0, and for 'off' it says on. A refused word gets on as well,
        // because value_or(false) is negated, so the expected result is then true.
        const fs::path path = Write("settings.yaml", fmt::format("Hosting:\n\tDedicated: {}\n", before ? "on" : "0"));
        const UserSettings fromFile(path, none_);
        EXPECT_EQ(fromFile.Server.Dedicated, before);
        // Counted after the plain load, so any further line comes from the launch word.
        const std::size_t logged = log_.Lines().size();
        const UserSettings launched(path, LaunchArguments({"Hosting.Dedicated=" + c.word}));
        EXPECT_EQ(launched.Server.Dedicated, c.expected.value_or(before));
        EXPECT_EQ(log_.Lines().size() > logged, !c.expected.has_value()) << "a refused word is logged";
    }
}

// A launch value holds for its run: saving keeps the file's value for a
// field the player left alone and writes the one the player chose.
TEST_F(UserSettingsTest, LaunchValuesAreNotSavedButThePlayersChangesAre) {
    // Mode and WindowWidth are in the file with values other than the launch words', WindowHeight
    // is missing from it, and SoundVolume is in both and then changed by the player. Each of these
    // takes a different way through Save.
    fs::path path = Write("settings.yaml", "Graphics:\n\tMode: 1\n\tWindowWidth: 1100\nSound:\n\tSoundVolume: 0.3\n");
    LaunchArguments arguments({"Graphics.Mode=0", "Graphics.WindowWidth=1024", "Graphics.WindowHeight=600",
                               "Sound.SoundVolume=0.5", "Game.LanProbeTargets=127.0.0.1:5555"});
    UserSettings settings(path, arguments);
    ASSERT_EQ(settings.Graphics.Mode, 0);
    ASSERT_EQ(settings.Graphics.WindowWidth, 1024);
    // The field now differs from its launch value 0.5, which is how Save can tell the player's
    // choice from a value that holds for this run.
    settings.Sound.SoundVolume = 0.8f;
    settings.Player.Name = "Ada";
    settings.Save();
    EXPECT_EQ(settings.Graphics.Mode, 0) << "the run keeps its launch values";
    EXPECT_EQ(settings.Graphics.WindowHeight, 600);
    {
        const UserSettings saved(path, none_);
        EXPECT_EQ(saved.Graphics.Mode, 1);
        EXPECT_EQ(saved.Graphics.WindowWidth, 1100);
        // Neither the launch value 600 nor anything else was stored for this field, so a load
        // without launch words gives the default.
        EXPECT_EQ(saved.Graphics.WindowHeight, GraphicsSettings().WindowHeight);
        EXPECT_TRUE(saved.Game.LanProbeTargets.empty()) << Read(path);
        // 0.8 has no exact binary form, hence the comparison with a tolerance.
        EXPECT_FLOAT_EQ(saved.Sound.SoundVolume, 0.8f)
            << "a field a launch value set is saved once the player changes it";
        EXPECT_EQ(saved.Player.Name, "Ada");
    }

    // Chosen by the player, the launch value itself is the player's too.
    settings.Graphics.Mode = 2;
    // This save stores 2 and settles Mode as the player's. Going back to 0 afterwards equals the
    // launch value again, so comparing with that value alone would take the field for untouched
    // and 0 would not reach the file.
    settings.Save();
    settings.Graphics.Mode = 0;
    settings.Save();
    EXPECT_EQ(UserSettings(path, none_).Graphics.Mode, 0);
    // WindowWidth was not touched by the player, so the file's 1100 outlasts all three saves.
    EXPECT_EQ(UserSettings(path, none_).Graphics.WindowWidth, 1100);
}

TEST_F(UserSettingsTest, TheModSectionFileHoldsTheServerSection) {
    fs::path path = Write("settings.yaml", "Hosting:\n\tPort: 1111\n\tName: stale\nPlayer:\n\tName: Ada\n");
    // The mod file and its folders do not exist yet. The server section still belongs to that
    // path, so Port starts at its default 1234 and not at the main file's 1111.
    fs::path modPath = dir_ / "mods" / "tesk" / "server.yaml";
    UserSettings settings(path, modPath, none_);
    EXPECT_EQ(settings.Server.Port, 1234) << "the main file's server section is ignored";
    EXPECT_EQ(settings.Player.Name, "Ada");

    settings.Server.Port = 2222;
    settings.Player.Name = "Grace";
    settings.Save();
    // The folders are made on saving, and the file holds the one section with the one field that
    // is not at its default.
    EXPECT_EQ(Read(modPath), "Hosting:\n\tPort: 2222\n");
    std::string main = Read(path);
    // The main file's own Hosting section goes back as it was read, neither updated to 2222 nor
    // removed.
    EXPECT_NE(main.find("Hosting:\n\tPort: 1111\n\tName: stale\n"), std::string::npos) << main;
    EXPECT_NE(main.find("\tName: Grace\n"), std::string::npos) << main;

    UserSettings again(path, modPath, none_);
    EXPECT_EQ(again.Server.Port, 2222);
    EXPECT_EQ(again.ModFileEntries(), settings.ModFileEntries());
    // Without the mod file the main file's server section counts again.
    EXPECT_EQ(UserSettings(path, none_).Server.Port, 1111);
}

TEST_F(UserSettingsTest, ALaterEntryOfTheSameSectionCannotBringBackAnOldValue) {
    // MaxFramerate stands in the second Graphics section. If saving put 100 into the first and
    // left the second alone, the next load would read 90 again.
    fs::path path = Write("settings.yaml", "Graphics:\n\tWindowWidth: 800\nGraphics:\n\tMaxFramerate: 90\n");
    UserSettings settings(path, none_);
    EXPECT_EQ(settings.Graphics.MaxFramerate, 90);
    settings.Graphics.MaxFramerate = 100;
    settings.Save();
    EXPECT_EQ(UserSettings(path, none_).Graphics.MaxFramerate, 100) << Read(path);
}

TEST_F(UserSettingsTest, AByteOrderMarkAfterTheFirstIsPartOfItsKeyThroughEverySave) {
    // The first mark is the file's; the second begins an unknown key, which
    // must not turn into the Player section on the next load.
    fs::path path = Write("settings.yaml", "\xEF\xBB\xBF\xEF\xBB\xBFPlayer:\n\tName: Mark\n");
    UserSettings settings(path, none_);
    EXPECT_NE(settings.Player.Name, "Mark");
    settings.Save();
    const std::string saved = Read(path);
    // Loading and saving a second time must give the same entries and the same bytes; a mark lost
    // on the way would show up here.
    UserSettings again(path, none_);
    EXPECT_EQ(again.Player.Name, settings.Player.Name);
    EXPECT_EQ(again.FileEntries(), settings.FileEntries());
    again.Save();
    EXPECT_EQ(Read(path), saved);
}

TEST_F(UserSettingsTest, SavedFilesAreTheOwnersAloneSinceTheyHoldTheGamePassword) {
    // A file that was readable by everyone before the password went in.
    fs::path path = Write("settings.yaml", "Player:\n\tName: Ada\n");
    // Sets the mode outright, so the starting point does not depend on the umask of the process
    // running the test.
    fs::permissions(path,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // This file does not exist before the save, so the loop below checks a newly made file as well
    // as a replaced one.
    const fs::path modPath = dir_ / "mod" / "server.yaml";
    UserSettings settings(path, modPath, none_);
    settings.Server.Password = "hunter2";
    settings.Save();
    for (const fs::path& written : {path, modPath}) {
        SCOPED_TRACE(written.string());
        EXPECT_EQ(fs::status(written).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
    }
    // The password is part of the server section, so with a mod path it is written there.
    EXPECT_NE(Read(modPath).find("hunter2"), std::string::npos);
}

TEST_F(UserSettingsTest, AFramerateOfZeroIsRepairedBeforeTheFrameLoop) {
    // With the cap switched on, a framerate of 0 would mean a limit of no frames. The repair puts
    // back the default 60 and switches the cap off too.
    fs::path path = Write("settings.yaml", "Graphics:\n\tMaxFramerate: 0\n\tCapFramerate: True\n");
    UserSettings settings(path, none_);
    settings.Graphics.RepairFramerateForStart();
    EXPECT_EQ(settings.Graphics.MaxFramerate, 60);
    EXPECT_FALSE(settings.Graphics.CapFramerate);

    GraphicsSettings graphics;
    // CappedFramerate clamps to 1 through 1000: 5000 gives 1000, -3 gives 1, and 144 passes
    // unchanged.
    const std::pair<int32_t, int32_t> clamps[] = {{5000, 1000}, {1000, 1000}, {1, 1}, {-3, 1}, {144, 144}};
    for (auto [set, capped] : clamps) {
        graphics.MaxFramerate = set;
        EXPECT_EQ(graphics.CappedFramerate(), capped) << set;
    }
    graphics.MaxFramerate = 30;
    graphics.CapFramerate = true;
    // A usable framerate is left as it is, and so is the player's choice to cap it.
    graphics.RepairFramerateForStart();
    EXPECT_EQ(graphics.MaxFramerate, 30);
    EXPECT_TRUE(graphics.CapFramerate);
}

// A value of the wrong type is named by its file and line, and its line is
// written back as it stands until the field is set.
TEST_F(UserSettingsTest, ValuesThatDoNotConvertAreNamedByLineAndKeptUntilSet) {
    fs::path path = Write("settings.yaml", "Graphics:\n"
                                           "\tWindowWidth: wide\n"
                                           "\tMaxFramerate: many\n"
                                           "\tWindowHeight: 700\n");
    UserSettings settings(path, none_);
    std::vector<std::string> problems = settings.ValueProblems();
    ASSERT_EQ(problems.size(), 2u);
    // Sorted so that the test does not depend on the order of reporting. The path is the same in
    // both, so the line numbers 2 and 3 decide the order.
    std::sort(problems.begin(), problems.end());
    EXPECT_TRUE(problems[0].starts_with(path.string() + ":2: the value 'wide' of WindowWidth")) << problems[0];
    EXPECT_TRUE(problems[1].starts_with(path.string() + ":3: the value 'many' of MaxFramerate")) << problems[1];

    // Changing another field forces a real rewrite. The two bad fields hold their defaults in
    // memory, and a default is normally dropped from the file, yet their lines must stay.
    settings.Graphics.WindowHeight = 720;
    settings.Save();
    // (The other sections follow, empty.)
    EXPECT_TRUE(Read(path).starts_with("Graphics:\n\tWindowWidth: wide\n\tMaxFramerate: many\n\tWindowHeight: 720\n"))
        << Read(path);
    // Setting the field replaces its bad text in place, while WindowWidth, still not set, keeps
    // 'wide'.
    settings.Graphics.MaxFramerate = 90;
    settings.Save();
    // The second save must change nothing: the replaced text 'many' may not come back from the
    // entries kept in memory.
    settings.Save();
    EXPECT_TRUE(Read(path).starts_with("Graphics:\n\tWindowWidth: wide\n\tMaxFramerate: 90\n\tWindowHeight: 720\n"))
        << Read(path);
}

// Bytes that are no UTF-8 text are refused at their line rather than read
// as replacement characters (and written back so).
TEST_F(UserSettingsTest, BytesThatAreNoTextAreRefusedAtTheirLine) {
    // The bytes FF and FE occur nowhere in valid UTF-8.
    fs::path path = Write("settings.yaml", "Player:\n\tName: A\xff\xfe\n");
    const std::string message = Testing::MessageOf<ContentError>([&] { UserSettings settings(path, none_); });
    EXPECT_NE(message.find(path.string() + ":2:"), std::string::npos) << message;
}

TEST_F(UserSettingsTest, AMalformedFileRaisesTheParsersError) {
    // A key given twice and a line indented too deeply are the same faults that InitializeSettings
    // recovers from. The constructor does no such rescue and raises, so a caller that uses it
    // directly has to handle the error.
    fs::path path = Write("settings.yaml", "Player:\n\tName: a\n\tName: b\n");
    EXPECT_THROW(UserSettings(path, none_), ContentError);
    path = Write("deep.yaml", "Player:\n\t\t\tName: a\n");
    EXPECT_THROW(UserSettings(path, none_), ContentError);
}

TEST_F(UserSettingsTest, ASaveTheTextCannotCarryWritesNothing) {
    fs::path path = Write("settings.yaml", "Player:\n\tName: Ada\n");
    UserSettings settings(path, none_);
    // A value takes up one line of the file, so a line break inside it cannot be written.
    settings.Player.Name = "two\nlines";
    EXPECT_THROW(settings.Save(), ArgumentError);
    EXPECT_EQ(Read(path), "Player:\n\tName: Ada\n");
    // The entries in memory are unchanged as well, so after a failed save they still agree with
    // the file.
    EXPECT_EQ(settings.FileEntries(), ParseTextFile(path, false));
}

TEST_F(UserSettingsTest, PathsMustBeDistinctAndNotBlank) {
    struct Case {
        fs::path a, b;
        const char* param;
    };
    // Blank means empty or nothing but white space, and param names the argument at fault. The
    // last pair is one file spelled in two ways; the '..' is resolved even though the folder x
    // does not exist.
    const Case cases[] = {
        {"", "b.yaml", "path"},
        {" \t", "b.yaml", "path"},
        {"a.yaml", "  ", "otherPath"},
        {dir_ / "x" / ".." / "settings.yaml", dir_ / "settings.yaml", "otherPath"},
    };
    for (const Case& c : cases) {
        // Caught by hand because the test needs the error's parameter name; ADD_FAILURE reports a
        // pair that was accepted.
        try {
            UserSettings::CheckDistinctPaths(c.a, c.b);
            ADD_FAILURE() << c.a << " " << c.b;
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.ParamName(), c.param) << c.a << " " << c.b;
        }
    }
    EXPECT_NO_THROW(UserSettings::CheckDistinctPaths(dir_ / "a.yaml", dir_ / "b.yaml"));
    // The constructor makes the same check, so two sections can never be saved over each other in
    // one file.
    EXPECT_THROW(UserSettings(dir_ / "same.yaml", dir_ / "same.yaml", none_), ArgumentError);
}

TEST_F(UserSettingsTest, ThePathComesFromTheLaunchArgumentsOrTheSupportDirectory) {
    // Must exist before the paths are asked for, since the expected default lies inside it.
    Testing::TempSupportDirectory support;
    EXPECT_EQ(UserSettings::PathFromLaunchArguments(LaunchArguments({"SettingsFile=/tmp/mine.yaml"})),
              "/tmp/mine.yaml");
    std::string expected = (support.Path() / "settings.yaml").string();
    // A blank SettingsFile counts as none given and leads to the default path.
    EXPECT_EQ(UserSettings::PathFromLaunchArguments(LaunchArguments({"SettingsFile=  "})), expected);
    EXPECT_EQ(UserSettings::PathFromLaunchArguments(none_), expected);
}

TEST_F(UserSettingsTest, SanitizeServerNameFallsBackToThePlayersName) {
    UserSettings settings(dir_ / "settings.yaml", none_);
    EXPECT_EQ(settings.SanitizeServerName("My: Game#1"), "My Game1");
    // Nothing but white space is left once the forbidden characters are gone, so the name is built
    // from the player's, which is still the default Commander.
    EXPECT_EQ(settings.SanitizeServerName(" :#\t"), "Commander's Game");
    settings.Player.Name = "Ada Lovelace of Ockham";
    // The player's name is cut to 16 characters as in SanitizeName. The sixteenth is the space
    // after 'of', and plain spaces at the end stay, hence the gap before 's.
    EXPECT_EQ(settings.SanitizeServerName(""), "Ada Lovelace of 's Game");
}

} // namespace UserSettingsTests
} // namespace Veltor

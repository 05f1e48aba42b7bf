// The settings reference listing and the settings document: small fixture
// sections for what is listed, and the engine's own settings for the frame,
// the order of the sections and the launch section.

#include "Veltor.Mods.Common/Tooling/Commands/Docs/SettingsDocCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/SettingsDocSections.h"
#include "Veltor.Mods.Common/Tooling/Commands/Docs/SettingsReferenceCommand.h"

#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"

#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/LaunchSettingsSection.h"
#include "Veltor.Game/Settings/SettingsSection.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SettingsDocumentCommandsTests {

// Speed is described in two lines; Limit has no value; Hidden is not
// described; Secret is a secret.
class RallySection final : public SettingsSectionOf<RallySection> {
public:
    // The initial value is what both commands print, so changing it changes the expected 3 in the
    // tests below.
    int32_t Speed = 3;
    // Left empty: both outputs then give the name and the description but no value and no default
    // block.
    std::optional<int32_t> Limit;
    // Has no documentation text, and for that reason neither listing mentions it.
    std::string Hidden = "x";
    // The reference listing gives the name and description of this field but leaves its value out.
    std::string Secret = "pw";
    // Texts refer to fields by name and can come before the fields themselves. The SecretSetting
    // marker has no name and belongs to the field added just before it, so it must stay directly
    // behind Secret.
    static const TypeInfo& StaticType() {
        using S = RallySection;
        static const TypeInfo& info = TypeInfo::Describe<S>("RallySection")
                                          .Marker(FieldDocumentationText{"Speed", "Goes fast."})
                                          .Marker(FieldDocumentationText{"Speed", "Really."})
                                          .Marker(FieldDocumentationText{"Limit", "The cap."})
                                          .Marker(FieldDocumentationText{"Secret", "Kept."})
                                          .Field("Speed", &S::Speed)
                                          .Field("Limit", &S::Limit)
                                          .Field("Hidden", &S::Hidden)
                                          .Field("Secret", &S::Secret)
                                          .FieldMarker<SecretSetting>();
        return info;
    }
};

// Its one field is undescribed, so the section must vanish from both outputs, heading included.
class QuietSection final : public SettingsSectionOf<QuietSection> {
public:
    int32_t Level = 1;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<QuietSection>("QuietSection").Field("Level", &QuietSection::Level);
        return info;
    }
};

// Everything a command needs for writing, with the written lines kept for comparison. The sink
// holds a pointer to this object, so an Output has to stay where it was constructed.
struct Output {
    Output() : content(registry), context(content) {
        context.SetLineSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // The order of these members matters: content is built from registry and context from content,
    // and members are initialised in order of declaration.
    TypeRegistry registry;
    Veltor::Testing::UtilityTestContent content;
    UtilityContext context;
    std::vector<std::string> lines;
};

// Finds a whole line, not a part of one. An absent line gives lines.size(), so a result below the
// size proves that the line is there.
std::size_t IndexOf(const std::vector<std::string>& lines, std::string_view line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(SettingsDocSectionsTest, ACopyOfTheTableGetsTheLaunchSectionAndIsSortedByName) {
    RallySection rally;
    QuietSection quiet;
    LaunchSettingsSection launch;
    OrderedMap<std::string, SettingsSection*> table;
    // Added in reverse order, so that the result can only be right if it was sorted. The launch
    // section has to land between the two.
    table.Add("Zulu", &rally);
    table.Add("Alpha", &quiet);
    const std::vector<DocumentedSection> sorted = SettingsDocSections::Sorted(table, launch);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].Name, "Alpha");
    EXPECT_EQ(sorted[1].Name, SettingsDocSections::LaunchSectionName);
    EXPECT_EQ(sorted[1].Section, &launch);
    EXPECT_EQ(sorted[2].Name, "Zulu");
    // Two entries remain in the table itself: the launch section went into the copy.
    EXPECT_EQ(table.Count(), 2u);

    // With the launch name already taken, adding the launch section would make a duplicate key,
    // which is reported as an ArgumentError.
    table.Add(std::string(SettingsDocSections::LaunchSectionName), &quiet);
    EXPECT_THROW((void)SettingsDocSections::Sorted(table, launch), ArgumentError);
}

TEST(SettingsReferenceCommandTest, DescribedFieldsWithTheirValuesUnlessAbsentOrSecret) {
    RallySection rally;
    QuietSection quiet;
    // The entries point to the local sections, which must live until the writing is done.
    // WriteFields keeps the order given here.
    const DocumentedSection sections[] = {{"Quiet", &quiet}, {"Rally", &rally}};
    Output out;
    SettingsReferenceCommand::WriteFields(out.context, sections);
    // Every entry starts with an empty line, then name and value, then one line per description
    // text. Speed shows = `3`, while Limit and Secret end at the colon.
    EXPECT_EQ(out.lines, (std::vector<std::string>{"", "* `Rally.Speed`: = `3`.", "Goes fast.", "Really.", "",
                                                   "* `Rally.Limit`:", "The cap.", "", "* `Rally.Secret`:", "Kept."}));
}

TEST(SettingsReferenceCommandTest, TheFrameAroundTheProcessSettingsAndTheLaunchSection) {
    const LaunchArguments noArguments;
    UserSettings settings(std::filesystem::path(), noArguments);
    // A distinctive value, so the loop near the end can search every output line for it.
    settings.Server.Password = "hunter2";
    Output out;
    // The command is given these settings by pointer, so they have to outlive its run.
    SettingsReferenceCommand command(&settings);
    // The extra argument shows that validation accepts more than the command name and that the run
    // still succeeds.
    const std::vector<std::string> arguments{std::string(command.Name()), "ignored"};
    ASSERT_TRUE(command.ValidateArguments(arguments));
    EXPECT_EQ(command.Run(out.context, arguments), 0);
    // Guards the fixed indices below as well as the subtraction of 7, which would wrap around for
    // a shorter output.
    ASSERT_GT(out.lines.size(), 17u);
    // The same line stands at 4, at 7 and at the very end. Comparing them with one another checks
    // the frame without repeating its wording.
    EXPECT_EQ(out.lines[4], out.lines[7]);
    EXPECT_EQ(out.lines[9], "Settings:");
    EXPECT_EQ(out.lines[out.lines.size() - 7], "");
    EXPECT_EQ(out.lines.back(), out.lines[4]);
    // Sections by name: Debug, Game, Graphics, Hosting, Launch, Player, Sound.
    const std::size_t debug = IndexOf(out.lines, "* `Debug.LogLevel`: = `0`.");
    const std::size_t hosting = IndexOf(out.lines, "* `Hosting.Port`: = `1234`.");
    const std::size_t launch = IndexOf(out.lines, "* `Launch.Mod`: = ``.");
    // Truth values are written with a capital letter, as False.
    const std::size_t sound = IndexOf(out.lines, "* `Sound.Mute`: = `False`.");
    EXPECT_LT(debug, hosting);
    EXPECT_LT(hosting, launch);
    EXPECT_LT(launch, sound);
    // Closes the chain of comparisons: sound is present, and the other three have smaller indices,
    // so none of them can be the size that stands for an absent line.
    EXPECT_LT(sound, out.lines.size());
    // The line ends at the colon: the password setting is listed by name, without a value.
    EXPECT_LT(IndexOf(out.lines, "* `Hosting.Password`:"), out.lines.size());
    for (const std::string& line : out.lines) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    // The launch section was listed from a copy: saving would not write it.
    EXPECT_FALSE(settings.Sections().Contains(SettingsDocSections::LaunchSectionName));
}

TEST(SettingsDocCommandTest, SectionsWithDescribedFieldsAndTheirDefaultBlocks) {
    RallySection rally;
    QuietSection quiet;
    const DocumentedSection sections[] = {{"Quiet", &quiet}, {"Rally", &rally}};
    Output out;
    SettingsDocCommand::WriteSections(out.context, sections);
    // Unlike the reference listing, this puts an empty line between the description texts, which
    // makes them separate Markdown paragraphs. Speed is followed by its default 3 and a YAML block
    // with the section and a tab before the field; Limit has no value and gets neither.
    EXPECT_EQ(out.lines, (std::vector<std::string>{"## Rally",
                                                   "### Speed",
                                                   "Goes fast.",
                                                   "",
                                                   "Really.",
                                                   "",
                                                   "**Default value:** 3",
                                                   "",
                                                   "```yaml",
                                                   "Rally: ",
                                                   "\tSpeed: 3",
                                                   "```",
                                                   "### Limit",
                                                   "The cap.",
                                                   "",
                                                   "### Secret",
                                                   "Kept.",
                                                   "",
                                                   "**Default value:** pw",
                                                   "",
                                                   "```yaml",
                                                   "Rally: ",
                                                   "\tSecret: pw",
                                                   "```"}));
}

TEST(SettingsDocCommandTest, TitleIntroductionAndTheLaunchSectionsNote) {
    // Runs twice, first with the version 2.0 from the manifest and then with 7.1-dev as an
    // argument, which replaces it. Everything else is expected to be the same.
    for (const bool withVersion : {false, true}) {
        TypeRegistry registry;
        Veltor::Testing::UtilityTestContent content(
            registry, "Metadata:\n    Version: 2.0\nPackages: Default\nContextObject: Rules\n");
        UtilityContext context(content);
        std::vector<std::string> lines;
        context.SetLineSink([&](std::string_view line) { lines.emplace_back(line); });
        SettingsDocCommand command;
        std::vector<std::string> arguments{std::string(command.Name())};
        if (withVersion) arguments.emplace_back("7.1-dev");
        ASSERT_TRUE(command.ValidateArguments(arguments));
        EXPECT_EQ(command.Run(context, arguments), 0);
        // Covers the fixed indices used below, the highest of which is 14.
        ASSERT_GT(lines.size(), 15u);
        EXPECT_EQ(lines[0], withVersion ? "# Settings (7.1-dev)" : "# Settings (2.0)");
        for (std::size_t empty : {1, 3, 8, 12, 14}) EXPECT_EQ(lines[empty], "") << empty;
        const std::size_t launch = IndexOf(lines, "## Launch");
        // Also fails when the heading is absent, since launch is then the size itself. It must
        // hold before the two lines behind the heading are read.
        ASSERT_LT(launch + 2, lines.size());
        // The launch section has a note directly under its heading, followed by an empty line.
        EXPECT_FALSE(lines[launch + 1].empty());
        EXPECT_EQ(lines[launch + 2], "");
        EXPECT_LT(IndexOf(lines, "## Hosting"), launch);
        EXPECT_LT(launch, IndexOf(lines, "## Player"));
        // Needed besides the comparison above, which would also hold if the Player heading were
        // absent and its index were the size.
        EXPECT_LT(IndexOf(lines, "## Player"), lines.size());
    }
}

} // namespace SettingsDocumentCommandsTests
} // namespace Veltor::Common

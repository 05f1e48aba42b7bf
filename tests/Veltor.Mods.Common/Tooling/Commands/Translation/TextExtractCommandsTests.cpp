// The rule and layout text extraction: ids, the collectors, the message
// file's form and its safe forms in memory, and a round trip over a copy of
// the sample package with a marked configuration, a marked widget and a
// map with rules of its own.

#include "Veltor.Mods.Common/Tooling/Commands/Translation/LayoutTextExtractCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/RulesTextExtractCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Fluent/FluentResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/TranslatableTextMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageFileCheck.h"

#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TextExtractCommandsTests {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using ::Veltor::Testing::ReadFileText;
using ::Veltor::Testing::WriteFileText;

class PlaqueConfig final : public ComponentConfig {
public:
    std::string Caption;
    std::string Footer;
    std::string Style;
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PlaqueConfig>("PlaqueConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Caption", &PlaqueConfig::Caption)
                                          .FieldMarker<TranslatableTextMarker>()
                                          .Field("Footer", &PlaqueConfig::Footer)
                                          .FieldMarker<TranslatableTextMarker>()
                                          .Field("Style", &PlaqueConfig::Style)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class SignWidget final : public WidgetNode {
public:
    std::string Text;
    std::string Font;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SignWidget>("SignWidget")
                                          .Base<WidgetNode>()
                                          .Field("Text", &SignWidget::Text)
                                          .FieldMarker<TranslatableTextMarker>()
                                          .Field("Font", &SignWidget::Font)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
};

void RegisterSigns(TypeRegistry& registry) {
    registry.Add<PlaqueConfig>();
    registry.Add<SignWidget>();
}

std::vector<MutableTextEntry> Entries(std::string_view text, std::string_view name = "rules.yaml") {
    std::vector<MutableTextEntry> entries;
    for (const TextEntry& entry : ParseTextString(text, SharedText(name), false))
        entries.push_back(MutableTextEntry::FromEntry(entry));
    return entries;
}

TEST(TextExtractIds, DefinitionIdsAndKebabCase) {
    const std::pair<std::string, std::string> ids[] = {
        {"^Vehicle.Base_Name", std::string(RulesTextExtractCommand::TemplatePrefix) + "vehicle-base-name"},
        {"tank_2", std::string(RulesTextExtractCommand::DefinitionPrefix) + "tank-2"},
        // Characters no message id may hold.
        {"big{tank}", std::string(RulesTextExtractCommand::DefinitionPrefix) + "big-tank-"},
    };
    for (const auto& [name, id] : ids) EXPECT_EQ(RulesTextExtractCommand::DefinitionMessageId(name), id) << name;
    EXPECT_THROW(RulesTextExtractCommand::DefinitionMessageId(""), IndexOutOfRangeError);

    const std::pair<std::string, std::string> kebab[] = {{"ProductionQueue", "production-queue"},
                                                         {"ID", "i-d"},
                                                         {"x", "x"},
                                                         {"already-kebab", "already-kebab"},
                                                         {"", ""}};
    for (const auto& [name, text] : kebab) EXPECT_EQ(RulesTextExtractCommand::KebabCase(name), text) << name;
}

TEST(TextExtractIds, AttributeIdsByComponentAndSkippedValues) {
    const RulesTextExtractCommand::FieldTable table = {{"Tooltip", {"Name"}},
                                                       {"TooltipDescription", {"Description"}},
                                                       {"ProductionQueue", {"Label"}},
                                                       {"RoundRobinProducerQueue", {"Label"}},
                                                       {"Plaque", {"Caption", "Footer"}}};
    std::vector<MutableTextEntry> rules = Entries("tank:\n"
                                                  "\tTooltip:\n\t\tName: Tank\n"
                                                  "\tTooltipDescription:\n\t\tDescription: Heavy\n"
                                                  "\tProductionQueue@Vehicle:\n\t\tLabel: Vehicles\n"
                                                  "\tRoundRobinProducerQueue:\n\t\tLabel: Any\n"
                                                  "\tPlaque@Front:\n\t\tCaption@a: Hello  \n\t\tStyle: Bold\n"
                                                  // a message reference, no letter, empty
                                                  "\tPlaque:\n\t\tCaption: rule-tank.name\n\t\tFooter: 123 -\n"
                                                  "\tPlaque@Back:\n\t\tCaption:\n"
                                                  "\tUnknown:\n\t\tCaption: Never\n");
    std::vector<ExtractedText> texts;
    RulesTextExtractCommand::CollectFieldTexts(rules[0], table, texts);
    ASSERT_EQ(texts.size(), 5u);
    const Lines attributes = {"name", "tooltip-description", "vehicle--label", "label", "plaque-front-caption"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].DefinitionId, "rule-tank");
        EXPECT_EQ(texts[i].AttributeId, attributes[i]);
        ASSERT_EQ(texts[i].FieldEntries.size(), 1u);
    }
    EXPECT_EQ(texts[4].Text, "Hello");
    EXPECT_EQ(texts[4].FieldEntries[0]->Key.View(), "Caption@a");
}

class MessagePlanTest : public ::testing::Test {
protected:
    std::shared_ptr<FolderPackage> Package() { return std::make_shared<FolderPackage>(temp_.Path().string()); }

    std::string Plan(std::vector<MutableTextEntry>& a, std::vector<MutableTextEntry>& b) {
        std::vector<ExtractedText> texts;
        for (auto* file : {&a, &b}) {
            std::vector<ExtractedText> found;
            for (MutableTextEntry& entry : *file) RulesTextExtractCommand::CollectFieldTexts(entry, table_, found);
            for (ExtractedText& text : found) {
                text.SourceFileName = file == &a ? "a.yaml" : "b.yaml";
                texts.push_back(std::move(text));
            }
        }
        std::optional<MessageFilePlan> plan = PlanMessageFile(texts, Package(), "m.ftl");
        return plan ? plan->Text : std::string("<none>");
    }

    ::Veltor::Testing::TempDirectory temp_;
    RulesTextExtractCommand::FieldTable table_ = {{"Tooltip", {"Name", "Description", "Hint"}}};
};

TEST_F(MessagePlanTest, PlainMessagesAttributesAndSharedTexts) {
    std::vector<MutableTextEntry> a = Entries("one:\n\tTooltip:\n\t\tName: One\n"
                                              "three:\n\tTooltip:\n\t\tName: Three\n\t\tDescription: Big\n"
                                              "\t\tHint: Line 1\\nLine 2\n"
                                              "shared:\n\tTooltip:\n\t\tName: Same\n",
                                              "a.yaml");
    std::vector<MutableTextEntry> b = Entries("shared:\n\tTooltip:\n\t\tName: Same\n", "b.yaml");
    EXPECT_EQ(Plan(a, b), "## a.yaml\n"
                          "rule-one-name = One\n"
                          "\n"
                          "rule-three =\n"
                          "    .name = Three\n"
                          "    .description = Big\n"
                          "    .hint =\n"
                          "        Line 1\n"
                          "        Line 2\n"
                          "\n"
                          "## a.yaml, b.yaml\n"
                          "rule-shared-name = Same\n");
    // Every field now refers to its message, in both files.
    EXPECT_EQ(a[0].Node.Children[0].Node.Children[0].Node.Value.View(), "rule-one-name");
    EXPECT_EQ(a[1].Node.Children[0].Node.Children[2].Node.Value.View(), "rule-three.hint");
    EXPECT_EQ(b[0].Node.Children[0].Node.Children[0].Node.Value.View(), "rule-shared-name");
    std::vector<MutableTextEntry> none = Entries("x:\n\tTooltip:\n\t\tName: rule-x-name\n");
    std::vector<MutableTextEntry> empty;
    EXPECT_EQ(Plan(none, empty), "<none>");
}

TEST_F(MessagePlanTest, MarkupInTextsIsEscapedAndReadsBack) {
    std::vector<MutableTextEntry> a = Entries("m:\n\tTooltip:\n\t\tName: {$who} said }\n"
                                              "n:\n\tTooltip:\n\t\tName: [x]\\n*y\\n.z\n");
    std::vector<MutableTextEntry> b;
    const std::string text = Plan(a, b);
    const std::shared_ptr<const FluentResource> parsed = FluentResource::Parse(text);
    EXPECT_TRUE(parsed->Errors().empty()) << text;
    ASSERT_EQ(parsed->Messages().size(), 2u) << text;
    EXPECT_EQ(parsed->Messages()[0].Id, "rule-m-name");
    EXPECT_EQ(parsed->Messages()[1].Id, "rule-n-name");
}

TEST_F(MessagePlanTest, OneIdForTwoTextsFailsBeforeAnythingChanges) {
    const std::pair<std::string, std::string> clashes[] = {
        // '.' and '_' fold into one id.
        {"tank.big:\n\tTooltip:\n\t\tName: One\n", "tank_big:\n\tTooltip:\n\t\tName: Two\n"},
        // A plain message and a message with attributes.
        {"a-name:\n\tTooltip:\n\t\tName: One\n\t\tHint: Two\n", "a:\n\tTooltip:\n\t\tName: Three\n"},
    };
    for (const auto& [first, second] : clashes) {
        std::vector<MutableTextEntry> a = Entries(first, "a.yaml");
        std::vector<MutableTextEntry> b = Entries(second, "b.yaml");
        try {
            Plan(a, b);
            ADD_FAILURE() << first;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("a.yaml:"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("b.yaml:"), std::string::npos) << error.what();
        }
        EXPECT_EQ(a, Entries(first, "a.yaml"));
        EXPECT_EQ(b, Entries(second, "b.yaml"));
    }
    // An id the message file holds already is taken too.
    WriteFileText(temp_ / "m.ftl", "rule-old-name = Before");
    std::vector<MutableTextEntry> a = Entries("old:\n\tTooltip:\n\t\tName: After\n");
    std::vector<MutableTextEntry> b;
    EXPECT_THROW(Plan(a, b), ContentError);
    std::vector<MutableTextEntry> fresh = Entries("new:\n\tTooltip:\n\t\tName: After\n");
    EXPECT_EQ(Plan(fresh, b), "rule-old-name = Before\n\n## a.yaml\nrule-new-name = After\n");
}

TEST(LayoutTextExtract, MessageIdsOfNestedWidgets) {
    const LayoutTextExtractCommand::FieldTable table = {{"Sign", {"Text"}}, {"LabelWithTooltip", {"Text"}}};
    std::vector<MutableTextEntry> layout = Entries("Container@MAIN_MENU:\n"
                                                   "\tChildren:\n"
                                                   "\t\tSign:\n\t\t\tText: Play \\\"now\\\"\n"
                                                   "\t\tSign@MAIN__menu_sign_title:\n\t\t\tText: Title\n"
                                                   "\t\tLabelWithTooltip@hint_label:\n\t\t\tText: Hint\n"
                                                   "\t\tContainer:\n\t\t\tChildren:\n"
                                                   "\t\t\t\tSign@deep:\n\t\t\t\t\tText: Deep\n"
                                                   "\t\tSign@other:\n\t\t\tFrames:\n"
                                                   "\t\t\t\tSign@hidden:\n\t\t\t\t\tText: Hidden\n",
                                                   "menu.yaml");
    std::vector<ExtractedText> texts;
    LayoutTextExtractCommand::CollectNodeTexts(layout[0], table,
                                               LayoutTextExtractCommand::RemoveAndLowerText("MAIN_MENU"), texts);
    const std::pair<std::string, std::string> expected[] = {{"sign-main-menu", "Play \"now\""},
                                                            {"sign-main-menu-title", "Title"},
                                                            {"label-main-menu-hint", "Hint"},
                                                            {"sign-main-menu-deep", "Deep"}};
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].DefinitionId, expected[i].first);
        EXPECT_EQ(texts[i].AttributeId, "text");
        EXPECT_EQ(texts[i].Text, expected[i].second);
    }
    EXPECT_EQ(LayoutTextExtractCommand::MapAndLowerText("CheckboxButton"), "button");
    EXPECT_EQ(LayoutTextExtractCommand::RemoveAndLowerText("Options 'Menu'_WIDGET"), "optionsmenu");
}

class TextExtractRunTest : public ::testing::Test {
protected:
    TextExtractRunTest() {
        fs::create_directories(Package());
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", Package(), fs::copy_options::recursive);
        WriteFileText(Package() / "rules" / "signs.yaml",
                      "# Signs along the road.\n"
                      "^sign:\n\tPlaque:\n\t\tCaption: Welcome, {$name}!\n\t\tStyle: plain\n"
                      "sign.big:\n\tPlaque@front:\n\t\tCaption: Big sign\n\t\tFooter: First\\nSecond\n");
        WriteFileText(Package() / "layouts" / "menu.yaml",
                      "Container@MAIN_MENU:\n\tChildren:\n\t\tSign@title:\n\t\t\tText: Main menu\n"
                      "\t\tSign:\n\t\t\tText: Play\n\t\t\tFont: Bold\n");
        const fs::path manifest = Package() / "manifest.yaml";
        std::string text = ReadFileText(manifest);
        text.replace(text.find("    rules/bodies.yaml\n"), 22, "    rules/bodies.yaml\n    rules/signs.yaml\n");
        text += "LayoutFiles:\n    layouts/menu.yaml\n";
        WriteFileText(manifest, text);
        // A map with rules of its own, and one with nothing to extract.
        for (const char* name : {"signs", "bare"}) {
            fs::copy(Package() / "maps" / "duel", Package() / "maps" / name, fs::copy_options::recursive);
            std::string map = ReadFileText(Package() / "maps" / name / "map.txt");
            map.replace(map.find("Section1:\n"), 10, "Section1: local.yaml\n");
            WriteFileText(Package() / "maps" / name / "map.txt", map);
        }
        WriteFileText(Package() / "maps" / "signs" / "local.yaml", "marker:\n\tPlaque:\n\t\tCaption: Local sign\n");
        WriteFileText(Package() / "maps" / "bare" / "local.yaml", "marker:\n\tPlaque:\n\t\tStyle: none\n");
    }
    ~TextExtractRunTest() override {
        if (sample_.utility != nullptr) CurrentContent::ClearIf(&sample_.utility->ModData());
    }

    fs::path Package() const { return temp_ / "packages" / "sample"; }

    ContentContext& Content() {
        if (sample_.content == nullptr) sample_.Open(temp_ / "packages", "sample", &RegisterSigns);
        return *sample_.content;
    }

    void RunBoth() {
        Content();
        RulesTextExtractCommand rules;
        LayoutTextExtractCommand layouts;
        EXPECT_EQ(rules.Run(*sample_.utility, {}), 0);
        EXPECT_EQ(layouts.Run(*sample_.utility, {}), 0);
    }

    std::string Value(const fs::path& file, std::string_view definition, std::string_view component,
                      std::string_view field) {
        for (const TextEntry& entry : ParseTextFile(file, true))
            if (entry.Key().View() == definition)
                for (const TextEntry& c : entry.Node().Children())
                    if (c.Key().View() == component)
                        for (const TextEntry& f : c.Node().Children())
                            if (f.Key().View() == field) return std::string(f.Node().Value().View());
        return "<missing>";
    }

    ::Veltor::Testing::TempDirectory temp_;
    Testing::SampleContentCopy sample_;
};

TEST_F(TextExtractRunTest, RoundTripResolvesEveryReferenceAndASecondRunFindsNothing) {
    RunBoth();
    const fs::path rules = Package() / "rules" / "signs.yaml";
    const fs::path messages = Package() / std::string(PackageMessageFileName);
    const std::string template_ = std::string(RulesTextExtractCommand::TemplatePrefix);
    EXPECT_EQ(Value(rules, "^sign", "Plaque", "Caption"), template_ + "sign-plaque-caption");
    EXPECT_EQ(Value(rules, "^sign", "Plaque", "Style"), "plain");
    EXPECT_EQ(Value(rules, "sign.big", "Plaque@front", "Footer"), "rule-sign-big.plaque-front-footer");
    EXPECT_EQ(ReadFileText(rules).rfind("# Signs along the road.\n", 0), 0u);
    const fs::path map = Package() / "maps" / "signs";
    EXPECT_EQ(Value(map / "local.yaml", "marker", "Plaque", "Caption"), "rule-marker-plaque-caption");
    EXPECT_NE(ReadFileText(map / "map.txt").find("Section8: messages.ftl"), std::string::npos);

    // The map with nothing to extract is untouched.
    EXPECT_FALSE(fs::exists(Package() / "maps" / "bare" / "messages.ftl"));
    EXPECT_EQ(ReadFileText(Package() / "maps" / "bare" / "map.txt").find("Section8"), std::string::npos);

    // The written files are clean message files, and each reference resolves.
    ::Veltor::Testing::LintLines lines;
    std::vector<std::string> files = Content().Manifest()->LocalisedFiles();
    files.emplace_back(PackageMessageFileName);
    MessageFileCheck::ValidateFiles(lines.OnError, lines.OnWarning, *Content().FileSystem(), files);
    EXPECT_EQ(lines.Errors, Lines{});
    EXPECT_EQ(lines.Warnings, Lines{});
    std::shared_ptr<ContentPackage> mapPackage =
        Content().Manifest()->Package()->OpenPackage("maps/signs", Content().FileSystem());
    std::unique_ptr<GridMap> loaded = GridMap::Load(Content(), std::move(mapPackage));
    MapFileView view(*loaded);
    Localization localization;
    localization.Initialize("en", files, view, loaded->SectionNode8 ? &*loaded->SectionNode8 : nullptr);
    const std::pair<std::string, std::string> resolved[] = {
        {template_ + "sign-plaque-caption", "Welcome, {$name}!"},
        {"rule-sign-big.plaque-front-caption", "Big sign"},
        {"rule-sign-big.plaque-front-footer", "First\nSecond"},
        {"rule-marker-plaque-caption", "Local sign"},
        {"sign-main-menu-title-text", "Main menu"},
        {"sign-main-menu-text", "Play"},
    };
    for (const auto& [key, text] : resolved) {
        std::string localized;
        EXPECT_TRUE(localization.TryLocalizeText(key, localized)) << key;
        EXPECT_EQ(localized, text) << key;
    }

    // Run again: every value is a reference now, so nothing changes.
    const std::string before = ReadFileText(messages) + ReadFileText(rules) + ReadFileText(map / "messages.ftl") +
                               ReadFileText(map / "map.txt") + ReadFileText(Package() / "layouts" / "menu.yaml");
    RunBoth();
    EXPECT_EQ(ReadFileText(messages) + ReadFileText(rules) + ReadFileText(map / "messages.ftl") +
                  ReadFileText(map / "map.txt") + ReadFileText(Package() / "layouts" / "menu.yaml"),
              before);
}

TEST_F(TextExtractRunTest, AClashWritesNothing) {
    WriteFileText(Package() / "rules" / "signs.yaml",
                  "sign.a:\n\tPlaque:\n\t\tCaption: One\nsign_a:\n\tPlaque:\n\t\tCaption: Two\n");
    const std::string before = ReadFileText(Package() / "maps" / "signs" / "local.yaml");
    Content();
    RulesTextExtractCommand rules;
    EXPECT_THROW(rules.Run(*sample_.utility, {}), ContentError);
    EXPECT_FALSE(fs::exists(Package() / std::string(PackageMessageFileName)));
    EXPECT_FALSE(fs::exists(Package() / "maps" / "signs" / "messages.ftl"));
    EXPECT_EQ(ReadFileText(Package() / "maps" / "signs" / "local.yaml"), before);
}

} // namespace TextExtractCommandsTests
} // namespace Veltor::Common

// The message key and message file checks over message files held in
// memory and small rule sets with a marked configuration.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/MessageKeyMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageFileCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageKeyCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/ScriptMessageScan.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace MessageChecksTests {

using ::Veltor::Testing::LintLines;
using ::Veltor::Testing::LintRules;
using ::Veltor::Testing::MemoryFileSystem;
using Lines = std::vector<std::string>;

// Runs the message key, script and message file checks on in-memory files, small rule sets and
// inline scripts. A marked configuration supplies message keys, uses are gathered into a
// MessageUseReport, and that report is compared with what the files define, giving errors for
// variables a message does not reference and warnings for unused messages. The script scan and the
// file validation stand apart from the report and are tested by themselves.
class GreetingConfig final : public ComponentConfig {
public:
    std::string Greeting;
    std::vector<std::string> Notes;
    static const TypeInfo& StaticType() {
        using C = GreetingConfig;
        // Message key markers sit on the type and name their field by text, so that text must
        // match a described field. The marker for Greeting lists the variables a and b, which
        // every use of that field then carries; the one for Notes lists none.
        static const TypeInfo& info = TypeInfo::Describe<C>("GreetingConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Greeting", &C::Greeting)
                                          .Field("Notes", &C::Notes)
                                          .Marker(MessageKeyMarker{"Greeting", {"a", "b"}})
                                          .Marker(MessageKeyMarker{"Notes", {}, 0})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Returns the base type so that the result can go straight into a rule set's list of components.
std::shared_ptr<ComponentConfig> Greeting(std::string key, std::vector<std::string> notes = {}) {
    auto config = std::make_shared<GreetingConfig>();
    config->Greeting = std::move(key);
    config->Notes = std::move(notes);
    return config;
}

// Gives each use the same place, since the tests built on it look at keys and variables only.
MessageUseReport ReportOf(std::vector<std::pair<std::string, std::vector<std::string>>> uses) {
    MessageUseReport report;
    for (auto& [key, variables] : uses) report.AddUse(key, "test", variables);
    return report;
}

TEST(MessageKeyCheck, RulesUsesCarryTheirPlaceAndVariables) {
    const auto rules = LintRules({{"tank", {Greeting("hello", {"note-1", "note-2"})}}});
    const MessageUseReport report = MessageKeyCheck::BuildRulesReport(*rules);
    const auto uses = report.UsesByKey();
    // One greeting and two notes make three uses: each element of a list field counts separately.
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].first, "hello");
    // The place names the component without its Config suffix, so GreetingConfig appears as
    // Greeting.
    EXPECT_EQ(uses[0].second, Lines{"descriptor tank, component Greeting, field Greeting"});
    EXPECT_EQ(uses[2].first, "note-2");
    Lines variables;
    ASSERT_TRUE(report.TryGetVariables("hello", variables));
    EXPECT_EQ(variables, (Lines{"a", "b"}));
    // Notes has no variables in its marker, so there is nothing to get even though the key is
    // used.
    EXPECT_FALSE(report.TryGetVariables("note-1", variables));
}

TEST(MessageKeyCheck, DefinedKeysUnusedMessagesAndVariables) {
    // The message two has attributes but no value of its own, so only two.first and two.second
    // become keys. In select, n is referenced by the selector and b inside a variant, and both
    // must count as referenced.
    MemoryFileSystem files{{"en.ftl", "two =\n    .first = One\n    .second = Two\n"
                                      "plain = Hello { $a }\n"
                                      "select = { $n ->\n    [one] A { $b }\n   *[other] B\n }\n"
                                      "-term = T\n"}};
    // Leaves two.second unused, and asks for one variable too many from plain (b) and from select
    // (c). The use of the term adds no defined key and no error.
    const MessageUseReport report =
        ReportOf({{"two.first", {}}, {"plain", {"a", "b"}}, {"select", {"n", "b", "c"}}, {"-term", {}}});
    LintLines lines;
    // The filter decides for which files unused messages are warned of; here it accepts every
    // file.
    const auto defined = MessageKeyCheck::CollectDefinedKeys(
        Lines{"en.ftl"}, files, report, [](std::string_view) { return true; }, lines.OnError, lines.OnWarning);
    EXPECT_EQ(defined, (std::set<std::string, std::less<>>{"two.first", "two.second", "plain", "select"}));
    EXPECT_EQ(lines.Warnings, Lines{"Unused attribute 'second' of the message 'two' in en.ftl."});
    EXPECT_EQ(lines.Errors, (Lines{"The variable 'b' is not referenced by the message 'plain' in en.ftl.",
                                   "The variable 'c' is not referenced by the message 'select' in en.ftl."}));

    // A filter that takes no file warns of nothing unused.
    LintLines quiet;
    MessageKeyCheck::CollectDefinedKeys(
        Lines{"en.ftl"}, files, ReportOf({}), [](std::string_view) { return false; }, quiet.OnError, quiet.OnWarning);
    EXPECT_TRUE(quiet.Warnings.empty());
    EXPECT_TRUE(quiet.Errors.empty());
}

TEST(MessageKeyCheck, AnAttributeVariableErrorNamesTheAttribute) {
    MemoryFileSystem files{{"en.ftl", "unit =\n    .name = {\"\"}x\n"}};
    LintLines lines;
    // The use of unit.name has to be traced back through the dot to the attribute name of the
    // message unit, so that the error can name both.
    MessageKeyCheck::CollectDefinedKeys(Lines{"en.ftl"}, files, ReportOf({{"unit.name", {"count"}}}), {}, lines.OnError,
                                        lines.OnWarning);
    EXPECT_EQ(lines.Errors,
              Lines{"The variable 'count' is not referenced by the attribute 'name' of the message 'unit' in en.ftl."});
}

TEST(MessageKeyCheck, LayoutMessageKeyListsAreUsesAtAnyDepth) {
    // Lists sit at two depths under Container and both are found. Those under the Inherits node
    // and under the node whose value is a tilde must not count as uses.
    const std::vector<TextEntry> entries = ParseTextString("Container@MAIN:\n"
                                                           "    MessageKeys:\n        menu-title:\n"
                                                           "    Children:\n        Label@A:\n"
                                                           "            MessageKeys:\n                label-a:\n"
                                                           "Inherits:\n    MessageKeys:\n        skipped:\n"
                                                           "Removed: ~\n    MessageKeys:\n        gone:\n",
                                                           SharedText("layout.yaml"), true);
    MessageUseReport report;
    MessageKeyCheck::CollectFromTextEntries(report, entries);
    Lines keys;
    for (const auto& use : report.Uses()) keys.push_back(use.Key);
    // The children are walked before their parent.
    EXPECT_EQ(keys, (Lines{"label-a", "menu-title"}));
}

TEST(MessageKeyCheck, CollectingObjectsMarksTheirFieldsHandled) {
    GreetingConfig first, second;
    first.Greeting = "one";
    second.Notes = {"two", "three"};
    // The array borrows the two local objects, which therefore have to outlive the collecting
    // call.
    const Object* objects[] = {&first, &second};
    MessageUseReport report;
    MessageKeyCheck::HandledFields handled;
    // Tells the objects apart by address, so the callback must be handed the very objects in the
    // array and not copies.
    MessageKeyCheck::CollectFromObjects(report, handled, GreetingConfig::StaticType(), objects, [&](const Object& o) {
        return std::string(&o == objects[0] ? "first" : "second");
    });
    // Two entries stand for the two marked fields of the type, Greeting and Notes.
    EXPECT_EQ(handled.size(), 2u);
    Lines uses;
    for (const auto& use : report.Uses()) uses.push_back(use.Key + "@" + use.Location);
    // The empty greeting of the second object and the empty notes of the first give no uses,
    // leaving three.
    EXPECT_EQ(uses, (Lines{"one@first", "two@second", "three@second"}));
}

TEST(ScriptMessageScan, TranslateCallsGiveKeysLinesAndVariables) {
    const ScriptMessageScan scan;
    const std::string script = "local a = Translate(\"first_key\")\n"
                               "\n"
                               "Media.Show(TranslateText( \"old.key\", { name = n, count = 3 }))\n"
                               "AddObjective(player, \"win-the-map\")\n";
    std::vector<ScriptMessageScan::Use> uses;
    ASSERT_TRUE(scan.Scan(script, false, uses));
    // The objective call on the last line is not among them, because the second argument says this
    // is no campaign map.
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].Key, "first-key");
    EXPECT_EQ(uses[0].Line, 1);
    EXPECT_EQ(uses[0].Call, "Translate");
    EXPECT_EQ(uses[1].Key, "old.key");
    EXPECT_EQ(uses[1].Line, 3);
    EXPECT_EQ(uses[1].Call, ScriptMessageScan::OldCall);
    EXPECT_EQ(uses[1].Variables, (Lines{"name", "count"}));

    // Objective calls count only in a campaign map, after the others.
    uses.clear();
    // Starts from an emptied list, so the count and the index 2 below refer to this scan alone.
    ASSERT_TRUE(scan.Scan(script, true, uses));
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[2].Key, "win-the-map");
    EXPECT_EQ(uses[2].Line, 4);
}

TEST(ScriptMessageScan, AnOversizedScriptGivesNothing) {
    const ScriptMessageScan scan;
    std::vector<ScriptMessageScan::Use> uses;
    std::string script = "Translate(\"x\")\n";
    // Pads with spaces to one byte over the limit. The call at the front is still well formed, so
    // only the size can be the reason for the refusal.
    script.resize(ScriptMessageScan::MaxScriptBytes + 1, ' ');
    EXPECT_FALSE(scan.Scan(script, false, uses));
    EXPECT_TRUE(uses.empty());
}

TEST(MessageFileCheck, RepeatsWarnPerFileAndParseErrorsKeepFileOrder) {
    MemoryFileSystem files{{"a.ftl", "x = 1\nbroken\nx = 2\n= nothing\nx = 3\n"}, {"b.ftl", "x = other\n"}};
    LintLines lines;
    MessageFileCheck::ValidateFiles(lines.OnError, lines.OnWarning, files, Lines{"a.ftl", "b.ftl"});
    EXPECT_EQ(lines.Warnings,
              (Lines{"The message 'x' is defined again in a.ftl.", "The message 'x' is defined again in a.ftl."}));
    ASSERT_EQ(lines.Errors.size(), 2u);
    EXPECT_TRUE(lines.Errors[0].starts_with("a.ftl:2:")) << lines.Errors[0];
    EXPECT_TRUE(lines.Errors[1].starts_with("a.ftl:4:")) << lines.Errors[1];
}

TEST(MessageFileCheck, AFileThatDoesNotOpenFails) {
    MemoryFileSystem files;
    LintLines lines;
    // A file that cannot be opened ends the validation with an exception instead of a line in the
    // error list.
    EXPECT_ANY_THROW(MessageFileCheck::ValidateFiles(lines.OnError, lines.OnWarning, files, Lines{"missing.ftl"}));
}

TEST(ReportedText, ControlCharactersGoAndLongTextsAreCut) {
    // Only the escape byte and the line break are removed; the printable rest of the terminal
    // sequence, [2J, stays visible.
    EXPECT_EQ(ReportedText("a\x1b[2Jb\nc"), "a[2Jbc");
    const std::string cut = ReportedText(std::string(500, 'x'));
    // The limit counts the kept text alone, so a cut result is three characters longer than
    // MaxReportedText.
    EXPECT_EQ(cut, std::string(MaxReportedText, 'x') + "...");
    // A cut never leaves half of a UTF-8 sequence.
    std::string accents;
    // Each accented letter takes two bytes, so 200 of them make 400 bytes, enough to be cut.
    for (int i = 0; i < 200; ++i) accents += "\xc3\xa9";
    const std::string shown = ReportedText(accents);
    EXPECT_EQ(shown.size() % 2, 1u); // pairs plus "..." (3)
    // The last kept letter must be complete, with both of its bytes ahead of the dots.
    EXPECT_TRUE(shown.ends_with("\xc3\xa9..."));
}

} // namespace MessageChecksTests
} // namespace Veltor::Common

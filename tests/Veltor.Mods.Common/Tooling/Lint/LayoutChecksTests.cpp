// The layout reference and layout expression checks over layout text.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/LayoutNameProviderMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/LayoutReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutExpressionCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutReferenceCheck.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace LayoutChecksTests {

using ::Veltor::Testing::LintLines;
using Lines = std::vector<std::string>;

// Describes small widget and logic types to the type system, builds lookup tables from their
// markers, and runs two lint checks over short inline layouts. For the reference tests,
// CheckReferences is the shared path: type descriptions become tables, the text is parsed into
// entries, and the errors gathered by a LintLines come back for comparison. The expression test
// needs no tables and calls its check directly. Reported line numbers count from the first line of
// each inline text, so adding or removing a line there shifts the expected locations.
class BadgeWidget final : public Object {
public:
    std::string RimColour;
    std::string PlainColour;
    static const TypeInfo& StaticType() {
        using C = BadgeWidget;
        // A field marker attaches to the field described just before it, so the order of this
        // chain matters. Moving FieldMarker below PlainColour would mark the wrong field and turn
        // the expectations around.
        static const TypeInfo& info = TypeInfo::Describe<C>("BadgeWidget")
                                          .Field("RimColour", &C::RimColour)
                                          .FieldMarker<LayoutReferenceMarker>()
                                          .Field("PlainColour", &C::PlainColour)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class TintLogic final : public Object {
public:
    std::string Tint;
    std::string Other;
    static const TypeInfo& StaticType() {
        using C = TintLogic;
        // The description is named TintLogic, but layouts refer to it as Tint; the lookup in
        // CheckReferences makes that link. Only the setting Tint carries the marker, so Other can
        // hold an undefined name unnoticed.
        static const TypeInfo& info = TypeInfo::Describe<C>("TintLogic")
                                          .Field("Tint", &C::Tint)
                                          .FieldMarker<LayoutReferenceMarker>()
                                          .Field("Other", &C::Other)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Its states' fields and its identifier name values; the lookalikes with
// another signature or no marker are no providers.
class GaugeWidget final : public Object {
public:
    // Keys and values are parallel lists: the value at index i belongs to the key at index i, so
    // values must be at least as long as keys. With identifier MAIN, key StateBusy and value
    // missing-state it returns MAIN, then missing-state. The identifier goes first, which fixes
    // the order of the errors expected below.
    std::vector<std::string> StateColours(std::string identifier, std::vector<std::string> keys,
                                          std::vector<std::string> values) {
        std::vector<std::string> names;
        if (!identifier.empty()) names.push_back(identifier);
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].starts_with("State")) names.push_back(values[i]);
        return names;
    }
    // Carries the provider marker but takes three plain texts, so only its signature can keep it
    // out of the provider table.
    std::vector<std::string> TwoTexts(std::string a, std::string b, std::string) { return {a, b}; }
    // Has the same parameter and return types as StateColours, so only the absent marker can keep
    // it out of the provider table.
    std::vector<std::string> Unmarked(std::string a, std::vector<std::string>, std::vector<std::string>) { return {a}; }
    static const TypeInfo& StaticType() {
        using C = GaugeWidget;
        static const TypeInfo& info =
            TypeInfo::Describe<C>("GaugeWidget")
                .Method("TwoTexts", &C::TwoTexts, {Param("a"), Param("b"), Param("c")})
                .MethodMarker<LayoutNameProviderMarker>()
                .Method("StateColours", &C::StateColours, {Param("identifier"), Param("keys"), Param("values")})
                .MethodMarker<LayoutNameProviderMarker>()
                .Method("Unmarked", &C::Unmarked, {Param("identifier"), Param("keys"), Param("values")})
                .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The source name given here is the one that appears in reported locations such as layout.yaml:11.
std::vector<TextEntry> Layout(std::string_view text) { return ParseTextString(text, SharedText("layout.yaml"), true); }

Lines CheckReferences(std::string_view text) {
    const TypeInfo* types[] = {&BadgeWidget::StaticType(), &TintLogic::StaticType(), &GaugeWidget::StaticType()};
    LayoutReferenceCheck::Tables tables;
    // A reference passes if it is one of these two names or reads as a colour, as FF0000 does in
    // the tests below.
    tables.DefinedNames = {"BadgeRim", "Tinted"};
    tables.ReferenceFields = LayoutReferenceCheck::ReferenceFieldsOf(types);
    tables.Providers = LayoutReferenceCheck::NameProvidersOf(types);
    // Resolves just the one logic name and answers null for others, so the layouts can also name a
    // logic whose class is not found.
    tables.FindLogicClass = [](std::string_view name) -> const TypeInfo* {
        return name == "Tint" ? &TintLogic::StaticType() : nullptr;
    };
    LintLines lines;
    LayoutReferenceCheck::CheckEntries(tables, Layout(text), "layout.yaml", nullptr, lines.OnError);
    // A non-fatal expectation, so the errors are still returned and compared even when a warning
    // turns up.
    EXPECT_TRUE(lines.Warnings.empty());
    return lines.Errors;
}

TEST(LayoutReferenceCheck, OnlyMarkedFieldsOfTheRightWidgetsAreChecked) {
    // The table names the widget Badge, without the Widget ending of its class, because that is
    // how a layout node spells it.
    EXPECT_EQ(LayoutReferenceCheck::ReferenceFieldsOf(std::vector<const TypeInfo*>{&BadgeWidget::StaticType()}),
              (std::vector<std::pair<std::string, std::string>>{{"Badge", "RimColour"}}));
    const Lines errors = CheckReferences("RimColour: top-level\n"
                                         "Badge@ONE:\n"
                                         "    RimColour: BadgeRim\n"
                                         "    PlainColour: unknown\n"
                                         "    Children:\n"
                                         "        Label@TWO:\n"
                                         "            RimColour: other-prefix\n"
                                         "Badge@THREE:\n"
                                         "    RimColour: FF0000\n"
                                         "BadgeLarge@FOUR:\n"
                                         "    RimColour: missing\n");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("layout.yaml:11"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'missing'"), std::string::npos) << errors[0];
}

TEST(LayoutReferenceCheck, LogicSettingsAreCheckedOnlyWithChildren) {
    // The logic list is split at the comma: Tint resolves and its marked setting is reported,
    // while Unknown resolves to nothing and adds no error. The last node's logic is called
    // nowhere, but without settings below it there is nothing to check.
    const Lines errors = CheckReferences("Badge@ONE:\n"
                                         "    Logic: Tint, Unknown\n"
                                         "        Tint: nowhere\n"
                                         "        Other: nowhere\n"
                                         "Badge@TWO:\n"
                                         "    Logic: Tint\n"
                                         "        Tint: Tinted\n"
                                         "Badge@THREE:\n"
                                         "    Logic: nowhere\n");
    // The message quotes the whole logic value, Tint, Unknown, rather than the one class whose
    // setting failed.
    EXPECT_EQ(errors, Lines{"layout.yaml: the logic Tint, Unknown setting Tint names 'nowhere', which is not a "
                            "defined user-interface value."});
}

TEST(LayoutReferenceCheck, NameProvidersNameValuesForTheirNodes) {
    const TypeInfo* types[] = {&GaugeWidget::StaticType()};
    const auto providers = LayoutReferenceCheck::NameProvidersOf(types);
    ASSERT_EQ(providers.size(), 1u);
    // Three methods are described and one survives. The fatal assertion guards the index used on
    // the next line.
    ASSERT_EQ(providers.at("Gauge").Operations.size(), 1u);
    EXPECT_EQ(providers.at("Gauge").Operations[0]->Name(), "StateColours");

    const Lines errors = CheckReferences("Gauge@Tinted:\n"
                                         "    StateIdle: BadgeRim\n"
                                         "    StateBusy: 00FF00\n"
                                         "    Other: nowhere\n"
                                         "Gauge@MAIN:\n"
                                         "    StateBusy: missing-state\n"
                                         "GaugeLarge:\n"
                                         "    StateBusy: not-a-gauge\n");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("layout.yaml:5"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'MAIN'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'missing-state'"), std::string::npos) << errors[1];
}

TEST(LayoutExpressionCheck, ExpressionKeysAreCheckedAtAnyDepthAndExactly) {
    LintLines lines;
    LayoutExpressionCheck::CheckEntries(Layout("X: 1 +\n"
                                               "Badge@ONE:\n"
                                               "    Width: WINDOW_WIDTH - 20\n"
                                               "    Children:\n"
                                               "        Label:\n"
                                               "            Height: (3\n"
                                               "            height: (3\n"
                                               "            Y: 2 * PARENT_HEIGHT\n"),
                                        "layout.yaml", lines.OnError);
    ASSERT_EQ(lines.Errors.size(), 2u);
    EXPECT_TRUE(lines.Errors[0].starts_with("'X'")) << lines.Errors[0];
    EXPECT_NE(lines.Errors[0].find("layout.yaml:1"), std::string::npos) << lines.Errors[0];
    EXPECT_NE(lines.Errors[1].find("layout.yaml:6"), std::string::npos) << lines.Errors[1];
}

} // namespace LayoutChecksTests
} // namespace Veltor::Common

// The layout reference and layout expression checks over layout text.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/LayoutReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutExpressionCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutReferenceCheck.h"

#include "TestSupport/LintCheckFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace LayoutChecksTests {

using ::Veltor::Testing::LintLines;
using Lines = std::vector<std::string>;

class BadgeWidget final : public Object {
public:
    std::string RimColour;
    std::string PlainColour;
    static const TypeInfo& StaticType() {
        using C = BadgeWidget;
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
        static const TypeInfo& info = TypeInfo::Describe<C>("TintLogic")
                                          .Field("Tint", &C::Tint)
                                          .FieldMarker<LayoutReferenceMarker>()
                                          .Field("Other", &C::Other)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

std::vector<TextEntry> Layout(std::string_view text) { return ParseTextString(text, SharedText("layout.yaml"), true); }

Lines CheckReferences(std::string_view text) {
    const TypeInfo* types[] = {&BadgeWidget::StaticType(), &TintLogic::StaticType()};
    LayoutReferenceCheck::Tables tables;
    tables.DefinedNames = {"BadgeRim", "Tinted"};
    tables.ReferenceFields = LayoutReferenceCheck::ReferenceFieldsOf(types);
    tables.FindLogicClass = [](std::string_view name) -> const TypeInfo* {
        return name == "Tint" ? &TintLogic::StaticType() : nullptr;
    };
    LintLines lines;
    LayoutReferenceCheck::CheckEntries(tables, Layout(text), "layout.yaml", nullptr, lines.OnError);
    EXPECT_TRUE(lines.Warnings.empty());
    return lines.Errors;
}

TEST(LayoutReferenceCheck, OnlyMarkedFieldsOfTheRightWidgetsAreChecked) {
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
    const Lines errors = CheckReferences("Badge@ONE:\n"
                                         "    Logic: Tint, Unknown\n"
                                         "        Tint: nowhere\n"
                                         "        Other: nowhere\n"
                                         "Badge@TWO:\n"
                                         "    Logic: Tint\n"
                                         "        Tint: Tinted\n"
                                         "Badge@THREE:\n"
                                         "    Logic: nowhere\n");
    EXPECT_EQ(errors, Lines{"layout.yaml: the logic Tint, Unknown setting Tint names 'nowhere', which is not a "
                            "defined user-interface value."});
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

/*
 * Checks the path from a raw text to what a label, a button or a status line shows. FitTextToWidth
 * is tested first by itself: it keeps a text that fits, breaks it into two lines, or cuts it
 * short. EnableLabelFitting and EnableButtonFitting then wrap a control's text getter, so the
 * fitting happens when the text is read and follows the control's current width. FakeFace measures
 * one pixel per UTF-16 unit and counts its measurements, which makes widths easy to work out and
 * cache hits visible. StatusReporter builds on the same shortening and calls its handler when the
 * report changes.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Layout/StatusReporter.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "../UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FitTextToWidthTests {

using UiTesting::FakeFace;

TEST(FitTextToWidthTest, FitsTruncatesOrSplitsIntoTwoLines) {
    FakeFace face; // one pixel per UTF-16 unit
    struct Case {
        std::string_view text;
        int32_t width;
        bool wrap;
        std::string_view fitted;
    };
    // Both lines have to fit the width. "abcdefgh" at 5 can break after 3, 4 or 5 characters, and
    // 5 is taken. "abc de fgh" at 7 fits when broken at either space, and the first one wins. The
    // last case has characters of two UTF-16 units each, so a width of 4 holds two of them.
    const Case cases[] = {
        {"hello", 5, false, "hello"},
        {"hello", 5, true, "hello"},
        // Only splits inside the word fit: the rightmost one is taken.
        {"abcdefgh", 5, true, "abcde\nfgh"},
        // A split beside a space: the space leaves both lines.
        {"ab cdefg", 5, true, "ab\ncdefg"},
        {"abcd  efgh", 4, true, "abcd\nefgh"},
        // The leftmost word boundary wins over a later one.
        {"abc de fgh", 7, true, "abc\nde fgh"},
        // Widths of 0 or less act as 1.
        {"ab", 0, true, "a\nb"},
        {"ab", -7, true, "a\nb"},
        // Split positions are code points: no line ends inside a sequence.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 2, true, "\xC3\xA9\xC3\xA9\n\xC3\xA9\xC3\xA9"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 4, true,
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\n\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitTextToWidth(c.text, c.width, &face, c.wrap), c.fitted) << c.text << " " << c.width;

    // No two lines fit, or there is one character: cut short as the plain
    // truncation does.
    EXPECT_EQ(FitTextToWidth("abcdefghijkl", 5, &face, true), TruncateTextToWidth("abcdefghijkl", 5, face));
    // Two lines of 5 hold 10 characters, not these 12, so wrapping falls back to the same result
    // as no wrapping.
    EXPECT_EQ(FitTextToWidth("abcdefghijkl", 5, &face, false), TruncateTextToWidth("abcdefghijkl", 5, face));
    // One character wider than the space has no split position at all, so it takes the truncation
    // path as well.
    face.advances[u'W'] = 5;
    EXPECT_EQ(FitTextToWidth("W", 3, &face, true), TruncateTextToWidth("W", 3, face));
    // Ill-formed bytes split as the replacement characters they stand for.
    const std::string repaired = FitTextToWidth("ab\xFF\xFE", 2, &face, true);
    // The bytes FF and FE never occur in valid UTF-8, so a valid result shows that they were
    // replaced and not copied through.
    EXPECT_TRUE(IsValidUtf8(repaired)) << repaired;

    // "x" would fit in 5 pixels, but the face is needed to know that, so a null face throws in
    // both modes.
    EXPECT_THROW(FitTextToWidth("x", 5, nullptr, true), NullReferenceError);
    EXPECT_THROW(FitTextToWidth("x", 5, nullptr, false), NullReferenceError);
}

class LabelFittingTest : public ::testing::Test {
protected:
    std::shared_ptr<TextLabelControl> MakeLabel(int32_t width, std::string text) {
        auto label = std::make_shared<TextLabelControl>();
        label->FontName = "Body";
        label->Bounds = IntRect(0, 0, width, 10);
        label->TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
        return label;
    }

    UiTesting::FakeFonts fonts;
    // A reference to the face that fonts holds. It must be declared after fonts, because members
    // are initialised in the order of their declaration.
    FakeFace& body = fonts.Add("Body");
};

TEST_F(LabelFittingTest, ALabelShowsItsTextFittedToItsCurrentWidthAndCachesIt) {
    auto label = MakeLabel(5, "abcdefgh");
    EnableLabelFitting(*label, true);
    EXPECT_TRUE(HasLabelFitting(*label));
    EXPECT_EQ(label->TextSource(), "abcde\nfgh");
    // The count is taken after the first read has filled the cache; a second read of the same text
    // and width must not measure again.
    const int measures = body.measures;
    EXPECT_EQ(label->TextSource(), "abcde\nfgh");
    EXPECT_EQ(body.measures, measures) << "an unchanged key is answered from the cache";

    // The getter reads the label's bounds on each call, so a new width takes effect without
    // enabling again.
    label->Bounds.Width = 20;
    EXPECT_EQ(label->TextSource(), "abcdefgh");
    // Enabling again keeps one fitting getter: the text is not fitted twice.
    label->Bounds.Width = 5;
    // Enabling again also switches the mode from wrapping to cutting. The result has to come from
    // the source text, not from the two lines shown before.
    EnableLabelFitting(*label, false);
    EnableLabelFitting(*label, false);
    EXPECT_EQ(label->TextSource(), TruncateTextToWidth("abcdefgh", 5, body));

    // A getter set since is adopted by the next enable.
    label->TextSource = []() -> std::optional<std::string> { return "xyz"; };
    // Assigning TextSource replaces the fitting getter, so the label counts as unfitted until it
    // is enabled again.
    EXPECT_FALSE(HasLabelFitting(*label));
    EnableLabelFitting(*label, false);
    EXPECT_EQ(label->TextSource(), "xyz");
    label->TextSource = nullptr;
    EnableLabelFitting(*label, false);
    EXPECT_EQ(label->TextSource(), "") << "no getter shows the empty text";

    label->FontName = "Missing";
    // The font is looked up when the text is read, so a wrong name throws here and not at the
    // assignment.
    EXPECT_THROW(label->TextSource(), KeyNotFoundError);
}

TEST_F(LabelFittingTest, AFittedLabelIsNotKeptAliveAndItsCopiesFitTheirOwnWidth) {
    auto label = MakeLabel(5, "abcdefgh");
    EnableLabelFitting(*label, true);
    const std::weak_ptr<TextLabelControl> weak = label;
    auto copy = std::static_pointer_cast<TextLabelControl>(label->Clone());
    copy->Bounds.Width = 4;
    // The copy arrives with the original's getter. Enabling must reach the text behind it: fitting
    // "abcde\nfgh" again would not give "abcd\nefgh".
    EnableLabelFitting(*copy, true);
    EXPECT_EQ(copy->TextSource(), "abcd\nefgh") << "the copy fits the source text, not the fitted one";
    // If the getter held a shared_ptr to its own label, the two would keep each other alive and
    // the weak pointer would never expire.
    label.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(copy->TextSource(), "abcd\nefgh");
}

TEST_F(LabelFittingTest, TheTextIsFittedOncePerKeyAndTheStateStaysWithItsLabel) {
    auto label = MakeLabel(5, "");
    label->TextSource = []() -> std::optional<std::string> { return std::nullopt; };
    EnableLabelFitting(*label, true);
    EXPECT_EQ(label->TextSource(), FitTextToWidth("", 5, &body, true)) << "a source answering none fits the empty text";

    label->TextSource = []() -> std::optional<std::string> { return "abcdefgh"; };
    EnableLabelFitting(*label, true);
    // Fills the cache, so that the count taken next leaves out the first fitting.
    label->TextSource();
    int measures = body.measures;
    for (int i = 0; i < 5; ++i) label->TextSource();
    EXPECT_EQ(body.measures, measures) << "unchanged draws fit once";
    label->Bounds.Width = 6;
    label->TextSource();
    EXPECT_GT(body.measures, measures) << "a new width fits again";
    measures = body.measures;
    // Goes from 5 to 6 and back to 5. The entry for 6 has replaced the first one, so this read
    // measures again.
    label->Bounds.Width = 5;
    label->TextSource();
    EXPECT_GT(body.measures, measures) << "one key is kept: changing back fits once more";

    // A label made where a fitted label was freed starts without its state.
    std::optional<TextLabelControl> slot;
    // An optional builds its value in its own storage, so both labels get the same address, which
    // two heap allocations would not promise. Fitting state looked up by address alone would pass
    // to the second label.
    slot.emplace();
    slot->FontName = "Body";
    slot->Bounds = IntRect(0, 0, 5, 10);
    slot->TextSource = []() -> std::optional<std::string> { return "abcdefgh"; };
    EnableLabelFitting(*slot, true);
    const TextLabelControl* address = &*slot;
    slot.reset();
    slot.emplace();
    ASSERT_EQ(&*slot, address);
    EXPECT_FALSE(HasLabelFitting(*slot));
    slot->Bounds = IntRect(0, 0, 5, 10);
    slot->TextSource = []() -> std::optional<std::string> { return "abcdefgh"; };
    // The eight characters come back whole at a width of 5, because nothing fits them any more.
    EXPECT_EQ(slot->TextSource(), "abcdefgh");
}

TEST_F(LabelFittingTest, AButtonCaptionIsCutToItsWidthLessItsInsets) {
    auto button = std::make_shared<ClickableControl>();
    button->FontName = "Body";
    button->Bounds = IntRect(0, 0, 18, 10);
    button->TextInsetLeft = 3;
    button->TextInsetRight = 5;
    button->LabelTextSource = []() -> std::optional<std::string> { return "0123456789abc"; };
    // Enabled twice to show that the caption is not wrapped in two fittings. The space for it is
    // 18 - 3 - 5 = 10.
    EnableButtonFitting(*button);
    EnableButtonFitting(*button);
    EXPECT_TRUE(HasButtonFitting(*button));
    EXPECT_EQ(button->LabelTextSource(), TruncateTextToWidth("0123456789abc", 10, body));
    button->Bounds.Width = 2; // below the insets: width 1
    EXPECT_EQ(button->LabelTextSource(), TruncateTextToWidth("0123456789abc", 1, body));
}

TEST(StatusReporterTest, ReportsOnlyChangesAndShowsTheFullTextWhileShortened) {
    FakeFace face;
    std::vector<std::pair<std::string, std::string>> calls;
    StatusReporter reporter;
    reporter.Init([&](const std::string& full, const std::string& shown) { calls.emplace_back(full, shown); });
    EXPECT_EQ(reporter.Report("ready", 10, &face), "ready");
    EXPECT_EQ(reporter.Report("ready", 10, &face), "ready");
    EXPECT_EQ(calls.size(), 1u) << "an unchanged report calls no handler";
    // No text is reported as two empty strings. It differs from "ready", so the handler runs a
    // second time.
    reporter.Report(std::nullopt, 0, &face);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.back(), std::make_pair(std::string(), std::string()));
    EXPECT_THROW(reporter.Report("x", 1, nullptr), NullReferenceError);

    auto label = std::make_shared<HintLabelControl>();
    StatusReporter tooltip = StatusReporter::Create(label);
    tooltip.Report("a status text far too long", 10, &face);
    // The text has 26 characters for 10 pixels, so it is shortened and the hint gets a source with
    // the full text. A text that fits clears that source again, which leaves no outdated hint
    // behind.
    ASSERT_TRUE(label->HintTextSource);
    EXPECT_EQ(label->HintTextSource(), "a status text far too long");
    tooltip.Report("fits", 10, &face);
    EXPECT_FALSE(label->HintTextSource);
    EXPECT_THROW(StatusReporter::Create(nullptr), NullReferenceError);
}

} // namespace FitTextToWidthTests
} // namespace Veltor::Common

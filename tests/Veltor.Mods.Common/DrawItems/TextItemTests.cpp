/*
 * Checks world text, screen text and the producer that stacks an entity's labels. A fake font with
 * a fixed character size makes text positions computable and records what is drawn, while a fake
 * lookup supplies the contrast colours from a map that tests can edit. Text goes to the font and
 * debug boxes go to the recording screen drawer, so both are inspected after a draw. Items refer
 * to the font and the lookup from outside, which is why the fixture holds both.
 */
#include "Veltor.Mods.Common/DrawItems/ColourLookup.h"
#include "Veltor.Mods.Common/DrawItems/ScreenTextItem.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityLabelProducer.h"

#include "Veltor.Game/Support/Errors.h"

#include "RecordingColourDrawer.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Veltor::Common {
namespace TextItemTests {

// Eight pixels a character, ten a line; an empty text has no size.
class FakeFace final : public TextFace {
public:
    struct Drawn {
        std::string Text;
        ArgbColor Dark;
        ArgbColor Light;
        float X;
        float Y;
    };
    Int2Pair Measure(std::string_view text) const override {
        return text.empty() ? Int2Pair{} : Int2Pair{static_cast<int32_t>(8 * text.size()), 10};
    }
    // The text's main colour is left unnamed and is not recorded. An outline other than 1 fails
    // the test right here.
    void DrawTextWithContrast(std::string_view text, ArgbColor, ArgbColor dark, ArgbColor light, int32_t outline,
                              float x, float y) const override {
        EXPECT_EQ(outline, 1);
        drawn.push_back({std::string(text), dark, light, x, y});
    }
    // Mutable because drawing is const in the font interface, yet has to be recorded.
    mutable std::vector<Drawn> drawn;
};

class FakeColours final : public ColourLookup {
public:
    // A key missing from the map throws std::out_of_range, so asking for an unexpected colour does
    // not pass unnoticed.
    ArgbColor Colour(std::string_view key) const override { return colours.at(std::string(key)); }
    std::map<std::string, ArgbColor> colours{{std::string(TextContrastDarkKey), ArgbColor(0xFF000000u)},
                                             {std::string(TextContrastLightKey), ArgbColor(0xFFFFFFFFu)}};
};

constexpr ArgbColor DebugRed{0xFFFF0000u};

struct TextItemTest : ::testing::Test {
    FakeFace face;
    FakeColours colours;
    Veltor::Testing::PlainDrawView view{{10, 20}};
    Testing::RecordingColourDrawer world;
    Testing::RecordingColourDrawer screen;
};

TEST_F(TextItemTest, AWorldTextIsCentredOnItsPoint) {
    // The view's corner brings the point to (100, 200). Four characters measure 32 by 10, so half
    // of that is taken off: the text starts at (84, 195) and its debug box ends at (116, 205).
    WorldTextItem item(&face, colours, {110, 220, 0}, 0, DebugRed, "abcd");
    item.Draw(view, world, screen);
    ASSERT_EQ(face.drawn.size(), 1u);
    EXPECT_EQ(face.drawn[0].X, 100.0f - 16.0f);
    EXPECT_EQ(face.drawn[0].Y, 200.0f - 5.0f);
    EXPECT_EQ(face.drawn[0].Dark, ArgbColor(0xFF000000u));
    EXPECT_EQ(face.drawn[0].Light, ArgbColor(0xFFFFFFFFu));
    item.DrawDebug(view, screen);
    EXPECT_EQ(screen.calls,
              (std::vector<Testing::DrawCall>{{"rect", {{84, 195, 0}, {116, 205, 0}}, 1.0f, DebugRed, DebugRed}}));

    screen.calls.clear();
    WorldTextItem empty(&face, colours, {110, 220, 0}, 0, DebugRed, "");
    empty.Draw(view, world, screen);
    // Index 1, since the font still holds the first text. With no size there is nothing to halve,
    // and the text starts on the point itself.
    EXPECT_EQ(face.drawn[1].X, 100.0f);
    empty.DrawDebug(view, screen);
    EXPECT_EQ(screen.calls[0].Points[0], screen.calls[0].Points[1]) << "the box shrinks to a point";
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(TextItemTest, AScreenTextStaysWhereItIsDrawnWhenMoved) {
    auto item =
        std::make_shared<ScreenTextItem>(&face, colours, Int3Position{1, 2, 3}, Int2Pair{40, 50}, 6, DebugRed, "ab");
    // Moving changes the world position and leaves the screen location (40, 50) alone.
    auto moved = std::dynamic_pointer_cast<const ScreenTextItem>(item->OffsetBy({100, 0, 0}));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Position(), (Int3Position{101, 2, 3}));
    moved->Draw(view, world, screen);
    ASSERT_EQ(face.drawn.size(), 1u);
    EXPECT_EQ(face.drawn[0].X, 40.0f);
    EXPECT_EQ(face.drawn[0].Y, 50.0f);
    moved->DrawDebug(view, screen);
    // Two characters measure 16 by 10. The text starts at the location, but the box reaches half
    // its size to each side: 40 - 8 = 32 to 48, and 50 - 5 = 45 to 55.
    EXPECT_EQ(screen.calls,
              (std::vector<Testing::DrawCall>{{"rect", {{32, 45, 0}, {48, 55, 0}}, 1.0f, DebugRed, DebugRed}}))
        << "the box is centred on the location";
    // The argument is ignored here as well.
    EXPECT_EQ(item->WithZOffset(1)->ZOffset(), 6);
}

TEST_F(TextItemTest, ContrastColoursAreReadWhenAnItemIsBuilt) {
    auto worldText = std::make_shared<WorldTextItem>(&face, colours, Int3Position{}, 4, DebugRed, "x");
    auto screenText = std::make_shared<ScreenTextItem>(&face, colours, Int3Position{}, Int2Pair{}, 4, DebugRed, "x");
    // Changed after both items exist, to tell a colour stored at construction from one looked up
    // on each use.
    colours.colours[std::string(ColourLookup::TextContrastDarkKey)] = ArgbColor(0xFF101010u);
    EXPECT_EQ(worldText->DarkContrast(), ArgbColor(0xFF000000u)) << "an item already built keeps its colours";
    auto worldCopy = std::dynamic_pointer_cast<const WorldTextItem>(worldText->WithZOffset(9));
    auto screenCopy = std::dynamic_pointer_cast<const ScreenTextItem>(screenText->OffsetBy({1, 1, 1}));
    ASSERT_NE(worldCopy, nullptr);
    ASSERT_NE(screenCopy, nullptr);
    // Copies are built through the constructor and so read the lookup again. The lookup must
    // therefore live as long as anything may still copy an item.
    EXPECT_EQ(worldCopy->DarkContrast(), ArgbColor(0xFF101010u));
    EXPECT_EQ(worldCopy->ZOffset(), 4) << "the argument is ignored";
    EXPECT_EQ(screenCopy->DarkContrast(), ArgbColor(0xFF101010u));
    // The light colour was not changed in the map, so the fresh lookup returns the same white.
    EXPECT_EQ(screenCopy->LightContrast(), ArgbColor(0xFFFFFFFFu));
}

TEST_F(TextItemTest, DrawingWithoutAFontIsAnError) {
    // Building an item without a font is allowed; the error comes when it is drawn.
    WorldTextItem worldText(nullptr, colours, {}, 0, DebugRed, "x");
    ScreenTextItem screenText(nullptr, colours, {}, {}, 0, DebugRed, "x");
    EXPECT_THROW(worldText.Draw(view, world, screen), NullReferenceError);
    EXPECT_THROW(screenText.Draw(view, world, screen), NullReferenceError);
}

class FakeLabelled final : public EntityLabelSource {
public:
    bool LabelShown() const override { return shown; }
    std::string LabelText() const override { return "Tank"; }
    // A vertical offset alone, so the three lines of text differ just in Y.
    Int3Offset LabelOffset() const override { return {0, 100, 0}; }
    Int3Position Centre() const override { return {500, 500, 0}; }
    ArgbColor OwnerColour() const override { return ArgbColor(0xFF3060C0u); }
    std::optional<std::string> UnfinishedActionName() const override { return action; }
    bool OwnerSeesDetails() const override { return details; }
    std::optional<std::pair<std::string, std::string>> DetailEntry() const override { return entry; }

    bool shown = true;
    std::optional<std::string> action = "Move";
    bool details = true;
    // The two halves are joined with a space into one text, "12 34".
    std::optional<std::pair<std::string, std::string>> entry = std::pair<std::string, std::string>{"12", "34"};
};

TEST_F(TextItemTest, EntityLabelsYieldTheLabelTheActionAndTheDetails) {
    struct Case {
        const char* What;
        void (*Change)(FakeLabelled&);
        std::vector<std::string> Texts;
    };
    // Each case changes one thing on a fresh fake. Switching the label off removes the action and
    // the details too, while losing the action or the details leaves the other texts in their
    // order.
    for (Case c : {Case{"all three", [](FakeLabelled&) {}, {"Tank", "Move", "12 34"}},
                   Case{"switched off", [](FakeLabelled& l) { l.shown = false; }, {}},
                   Case{"idle", [](FakeLabelled& l) { l.action.reset(); }, {"Tank", "12 34"}},
                   Case{"no details", [](FakeLabelled& l) { l.details = false; }, {"Tank", "Move"}},
                   Case{"no entry", [](FakeLabelled& l) { l.entry.reset(); }, {"Tank", "Move"}}}) {
        FakeLabelled labelled;
        c.Change(labelled);
        std::vector<std::string> texts;
        for (const RenderablePtr& item : std::make_shared<EntityLabelProducer>(labelled, &face, colours)->Items())
            texts.push_back(std::dynamic_pointer_cast<const WorldTextItem>(item)->Text());
        EXPECT_EQ(texts, c.Texts) << c.What;
    }
    FakeLabelled labelled;
    auto items = std::make_shared<EntityLabelProducer>(labelled, &face, colours)->Items();
    ASSERT_EQ(items.size(), 3u);
    // The offset is subtracted for the label, 500 - 100 = 400, left out for the action and added
    // for the details, 500 + 100 = 600.
    EXPECT_EQ(items[0]->Position(), (Int3Position{500, 400, 0}));
    EXPECT_EQ(items[1]->Position(), (Int3Position{500, 500, 0}));
    EXPECT_EQ(items[2]->Position(), (Int3Position{500, 600, 0}));
}

} // namespace TextItemTests
} // namespace Veltor::Common

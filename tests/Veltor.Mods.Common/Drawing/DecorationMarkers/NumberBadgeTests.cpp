/*
 * Puts a sprite badge and a text badge for control group numbers on one unit and compares what
 * each draws for the same group. BadgeScene sets up the unit with both badges, and its Draw goes
 * through the decoration host, so selection and placement are tested along with the badges. Tests
 * select the unit and assign a group, then check the frames, texts and colours collected. Group
 * numbers are zero-based indices into both the frames and the group names.
 */
#include "Veltor.Mods.Common/DrawItems/ScreenTextItem.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberBadge.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/NumberTextBadge.h"

#include "DecorationMarkerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace NumberBadgeTests {

using Veltor::Testing::FixedSizeFace;
using Veltor::Testing::DecorationMarkerWorld;

struct BadgeScene {
    BadgeScene() {
        text->Colour = ArgbColor(0xFF00FF00u);
        // The text badge is built by hand so that it gets the fake face. It receives the
        // configuration by reference, which lets a test change text after the unit exists.
        w.parts = {sprite, std::make_shared<Veltor::Testing::FactoryConfig>([this](EntityInitContext& c) {
                       return std::make_unique<NumberTextBadge>(c.Entity(), *text, &face);
                   })};
        w.Start();
        unit = w.Make();
    }
    // What the host draws of the badges: the sprite's frame of "groups"
    // and where it is, the text and where it is.
    struct Drawn {
        std::vector<std::pair<int32_t, Int2Pair>> Frames;
        std::vector<std::pair<std::string, Int2Pair>> Texts;
        std::vector<ArgbColor> Colours;
    };
    Drawn Draw() {
        Drawn drawn;
        const std::shared_ptr<SpriteSequenceBase> groups = w.sequences->GetSequence("pips", "groups");
        for (const RenderablePtr& item : w.Host(*unit).ScreenRenderables(*unit, w.Renderer())) {
            // A sprite does not tell its frame number, so it is compared with each frame of
            // "groups"; one that matches none adds nothing to Frames.
            if (const auto* s = dynamic_cast<const ScreenSpriteRenderable*>(item.get()))
                for (int32_t frame = 0; frame < groups->Length(); ++frame)
                    if (groups->GetSprite(frame, TurnAngle::Zero) == s->Sprite())
                        drawn.Frames.emplace_back(frame, s->ViewPosition());
            if (const auto* t = dynamic_cast<const ScreenTextItem*>(item.get())) {
                drawn.Texts.emplace_back(t->Text(), t->Location());
                drawn.Colours.push_back(t->Colour());
                // Checked on every draw: the text's world position is the unit's, separate from
                // its screen location.
                EXPECT_EQ(t->Position(), w.Spot(*unit).at);
            }
        }
        return drawn;
    }
    // Asks the host for the expected origin, so the tests need not repeat how bounds and margin
    // turn into screen points.
    Int2Pair Origin(const std::string& position, Int2Pair margin) {
        return w.Host(*unit).DecorationOrigin(*unit, w.Renderer(), position, margin);
    }

    // Declared before w, and therefore still alive while the world's badges that point to it are
    // destroyed.
    FixedSizeFace face;
    std::shared_ptr<NumberBadgeConfig> sprite = std::make_shared<NumberBadgeConfig>();
    std::shared_ptr<NumberTextBadgeConfig> text = std::make_shared<NumberTextBadgeConfig>();
    DecorationMarkerWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(NumberBadges, NothingForAnEntityWithoutANumberOrNotSelected) {
    BadgeScene s;
    // First selected without a group, then in a group without being selected: either condition
    // missing is enough to draw neither badge.
    s.w.Selection().Add(*s.unit);
    BadgeScene::Drawn drawn = s.Draw();
    EXPECT_TRUE(drawn.Frames.empty());
    EXPECT_TRUE(drawn.Texts.empty());

    s.w.Selection().Clear();
    s.w.Groups().AddToGroup(*s.unit, 3);
    drawn = s.Draw();
    EXPECT_TRUE(drawn.Frames.empty()) << "not selected";
    EXPECT_TRUE(drawn.Texts.empty()) << "not selected";
    EXPECT_TRUE(s.unit->Get<NumberBadge>().RequiresSelection());
    EXPECT_TRUE(s.unit->Get<NumberTextBadge>().RequiresSelection());
}

TEST(NumberBadges, NumberThreeShowsFrameThreeCentredAndTheFourthTextFromTheOrigin) {
    BadgeScene s;
    // Changed after the unit was made, so the badge must read its margin when it draws.
    s.sprite->Margin = {2, 2};
    s.text->Position = "Top";
    s.w.Selection().Add(*s.unit);
    s.w.Groups().AddToGroup(*s.unit, 3);
    const BadgeScene::Drawn drawn = s.Draw();
    // The 5 x 3 frame is centred on its bottom-left origin; the text starts
    // at the top origin, not re-centred (and so not measured).
    const Int2Pair corner = s.Origin(std::string(MarkerDefaults::BadgePosition), {2, 2}) - Int2Pair(2, 1);
    EXPECT_EQ(drawn.Frames, (std::vector<std::pair<int32_t, Int2Pair>>{{3, corner}}));
    // Index 3 is the fourth group name, "4", while the sprite uses the same index as frame 3.
    EXPECT_EQ(drawn.Texts, (std::vector<std::pair<std::string, Int2Pair>>{{"4", s.Origin("Top", {})}}));
    EXPECT_EQ(drawn.Colours, std::vector<ArgbColor>{ArgbColor(0xFF00FF00u)});
    EXPECT_TRUE(s.face.measured.empty());

    s.text->UseOwnerColour = true;
    // The unit was made for the default owner, Multi0, whose red replaces the configured green.
    EXPECT_EQ(s.Draw().Colours, std::vector<ArgbColor>{ArgbColor(0xFFFF0000u)}) << "the owner's colour";
}

TEST(NumberBadges, ANumberPastTheFramesOrTheTextsDrawsNoBadge) {
    BadgeScene s;
    s.w.Selection().Add(*s.unit);
    // Twelve groups, ten frames: group 11 has a text but no frame.
    s.w.Groups().AddToGroup(*s.unit, 11);
    const BadgeScene::Drawn drawn = s.Draw();
    EXPECT_TRUE(drawn.Frames.empty());
    ASSERT_EQ(drawn.Texts.size(), 1u);
    EXPECT_EQ(drawn.Texts[0].first, "B");
    NumberTextBadge& badge = s.unit->Get<NumberTextBadge>();
    // The names have indices 0 to 11, so 12 is the first one past the end; it and -1 give no text
    // instead of wrapping or clamping.
    EXPECT_EQ(badge.NumberText(*s.unit, 12), std::nullopt);
    EXPECT_EQ(badge.NumberText(*s.unit, -1), std::nullopt);
    EXPECT_EQ(badge.NumberText(*s.unit, 0), std::optional<std::string>("1"));
}

} // namespace NumberBadgeTests
} // namespace Veltor::Common

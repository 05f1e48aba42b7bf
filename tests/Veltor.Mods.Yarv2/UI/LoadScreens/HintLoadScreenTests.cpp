/*
 * Checks what the load screen takes from its settings and the localised text, and what it draws
 * for different window sizes. The fixture prepares a renderer, a hint text and a small picture;
 * MakeScreen builds a screen from them, and Frame draws it once. Sprites and text land in
 * recording fakes instead of on a real surface. A test that reuses a screen changes the window,
 * clears the recordings and draws again, so each check sees a single frame.
 */
#include "Veltor.Mods.Yarv2/UI/LoadScreens/HintLoadScreen.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace HintLoadScreenTests {

using Common::UiTesting::FakeFace;
using Common::UiTesting::FakeFonts;
using Common::UiTesting::RecordingDrawTarget;

// Four bytes per pixel, all 0x80, so the alpha is half as well; an 8 x 4 picture takes 128 bytes.
// The tests look only at its size and crop, not at its colours.
std::string GreyPng(int32_t width, int32_t height) {
    RawImage image(std::vector<uint8_t>(static_cast<std::size_t>(width * height * 4), 0x80), RawImageFormat::Bgra32,
                   width, height);
    std::vector<uint8_t> bytes = Png::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

class HintLoadScreenTest : public Veltor::Testing::RendererTest {
protected:
    // The base set-up runs first, then the renderer is made. The default hints are in place before
    // any test body can build a screen.
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        UseHints("loading-hints = Build refineries first, Scouts see far\n");
    }

    // Localization is shared by the whole process, so this replaces the text for every screen
    // built afterwards. Call it before MakeScreen, which is where a screen gets its hints.
    void UseHints(std::string text) {
        texts.Set("hints.ftl", std::move(text));
        const std::vector<std::string> translations = {"hints.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
    }
    // The clock and the random source are set before InitWith, so the screen is initialised with
    // the test's own. Passing null leaves the Image setting out entirely, which gives a screen
    // without a picture.
    std::unique_ptr<HintLoadScreen> MakeScreen(const char* picture = "wide.png") {
        auto screen = std::make_unique<HintLoadScreen>();
        screen->SetClock(clock);
        screen->SetRandom(random);
        Common::BlankLoadScreen::Settings settings;
        if (picture != nullptr) settings.Set("Image", picture);
        screen->InitWith(&files, nullptr, "yarv2", settings);
        return screen;
    }
    // The next frame, past the redraw pause.
    void Frame(HintLoadScreen& screen) {
        screen.Display();
        clock.Advance(200);
    }

    Veltor::Testing::MemoryFileSystem texts;
    Veltor::Testing::MemoryFileSystem files{{"wide.png", GreyPng(8, 4)}};
    ManualMillisecondClock clock{1000};
    // A fixed seed makes the choice of hints repeatable from run to run.
    MtRandom random{7};
    RecordingDrawTarget draws;
};

TEST_F(HintLoadScreenTest, TheHintsAreTheLocalisedTextSplitAtItsCommas) {
    struct Case {
        const char* text;
        std::vector<std::string> hints;
    };
    const Case cases[] = {
        {"loading-hints = Build refineries first, Scouts see far\n", {"Build refineries first", "Scouts see far"}},
        {"loading-hints = Only one hint\n", {"Only one hint"}},
    };
    // Hints is filled without drawing a frame. The blank after the comma is not part of the second
    // hint, and a text without a comma gives a single hint.
    for (const Case& c : cases) {
        UseHints(c.text);
        EXPECT_EQ(MakeScreen()->Hints, c.hints) << c.text;
    }
}

TEST_F(HintLoadScreenTest, ThePictureIsCroppedToTheWindowShapeAndCutAgainWhenTheWindowChanges) {
    struct Case {
        Int2Pair window;
        IntRect crop;
    };
    // The picture is 8 x 4: a square window takes its middle, a window
    // twice as wide as high all of it, a tall one a centred strip.
    const Case cases[] = {
        {{400, 400}, {2, 0, 4, 4}},
        {{800, 400}, {0, 0, 8, 4}},
        {{200, 400}, {3, 0, 2, 4}},
    };
    auto screen = MakeScreen();
    // The one screen is kept across the cases, so the crop has to follow the window. For 200 x 400
    // the full height of 4 is used and the width is 4 * 200 / 400 = 2, starting at (8 - 2) / 2 =
    // 3. The scale is then 200 / 2 = 400 / 4 = 100 both ways. Background stays the uncut picture
    // throughout.
    for (const Case& c : cases) {
        Window().pointSize = c.window;
        draws.sprites.clear();
        Frame(*screen);
        ASSERT_NE(screen->Fitted(), nullptr);
        EXPECT_EQ(screen->Background()->Bounds(), IntRect(0, 0, 8, 4));
        EXPECT_EQ(screen->Fitted()->Bounds(), c.crop) << c.window.X << "x" << c.window.Y;
        EXPECT_EQ(screen->ScreenBounds(), IntRect(0, 0, c.window.X, c.window.Y));
        ASSERT_EQ(draws.sprites.size(), 1u);
        EXPECT_EQ(draws.sprites[0].Source, c.crop);
        EXPECT_EQ(draws.sprites[0].Position, Float3Vector(0, 0, 0));
        // Stretched over the window, the same scale both ways.
        EXPECT_FLOAT_EQ(draws.sprites[0].Scale.X, static_cast<float>(c.window.X) / static_cast<float>(c.crop.Width));
        EXPECT_FLOAT_EQ(draws.sprites[0].Scale.Y, static_cast<float>(c.window.Y) / static_cast<float>(c.crop.Height));
    }
}

TEST_F(HintLoadScreenTest, TheTitleIsCentredNearTheTopAndAHintSitsInTheCorner) {
    FakeFonts fonts;
    FakeFace& title = fonts.Add(std::string(HintLoadScreen::TitleFont));
    FakeFace& hint = fonts.Add(std::string(HintLoadScreen::HintFont));
    // Fixed advances make text widths easy to work out: the title is 70 wide at 10 a character,
    // and a hint is twice its length.
    title.Advance = 10;
    hint.Advance = 2;
    struct Case {
        Int2Pair window;
        float titleY;
    };
    // The title's height fits a twelfth of the window height, rounded down but at least 24: 800
    // gives 66, 300 gives 25, and 200 would give 16 and is raised to 24.
    const Case cases[] = {{{1000, 800}, 66.0f}, {{600, 300}, 25.0f}, {{1000, 200}, 24.0f}};
    auto screen = MakeScreen();
    for (const Case& c : cases) {
        Window().pointSize = c.window;
        title.draws.clear();
        hint.draws.clear();
        Frame(*screen);
        ASSERT_EQ(title.draws.size(), 1u);
        const Common::UiTesting::TextDraw& drawn = title.draws[0];
        EXPECT_EQ(drawn.Text, HintLoadScreen::TitleText);
        EXPECT_EQ(drawn.Kind, "shadow");
        EXPECT_EQ(drawn.X, static_cast<float>((c.window.X - 70) / 2));
        EXPECT_EQ(drawn.Y, c.titleY) << c.window.Y;
        EXPECT_EQ(drawn.Colour, ArgbColor(0xFFF6D679u));
        EXPECT_EQ(drawn.Dark, ArgbColor(0xC0000000u));
        EXPECT_EQ(drawn.Extra, 2);

        ASSERT_EQ(hint.draws.size(), 1u);
        const Common::UiTesting::TextDraw& line = hint.draws[0];
        // Which hint is drawn is left to the random source, so the test accepts either and works
        // out the width from the text actually drawn. "Scouts see far" has 14 characters, is 28
        // wide and starts at 1000 - 28 - 20 = 952.
        ASSERT_NE(std::find(screen->Hints.begin(), screen->Hints.end(), line.Text), screen->Hints.end());
        const int32_t width = static_cast<int32_t>(line.Text.size()) * 2;
        EXPECT_EQ(line.X, static_cast<float>(c.window.X - width - 20));
        EXPECT_EQ(line.Y, static_cast<float>(c.window.Y - 10 - 20));
        EXPECT_EQ(line.Colour, ArgbColor(0xFFFFFFFFu));
        EXPECT_EQ(line.Extra, 1);
    }
}

TEST_F(HintLoadScreenTest, WithoutFontsOrAPictureOnlyWhatThereIsIsDrawn) {
    auto screen = MakeScreen();
    Frame(*screen);
    EXPECT_EQ(draws.sprites.size(), 1u) << "the picture alone, before there are fonts";

    FakeFonts fonts;
    // Only the hint font is added, so the title has no font and must be skipped without stopping
    // the hint.
    FakeFace& hint = fonts.Add(std::string(HintLoadScreen::HintFont));
    auto bare = MakeScreen(nullptr);
    draws.sprites.clear();
    Frame(*bare);
    EXPECT_TRUE(draws.sprites.empty());
    EXPECT_EQ(bare->Fitted(), nullptr);
    EXPECT_EQ(hint.draws.size(), 1u) << "the hint, and no title without its font";
}

} // namespace HintLoadScreenTests
} // namespace Veltor::Yarv2

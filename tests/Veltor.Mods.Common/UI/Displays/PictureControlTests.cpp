/*
 * Checks a picture widget that finds an image by collection and name, draws it at its own size or
 * stretched, and can offer a translated hint as a tooltip. The fixture loads two small images and
 * an in-memory translation file, and places each picture under the shared widget root, where
 * tooltip hosts are found by id. Drawing tests read the recorded sprites and the picture's own
 * lookup counter. Pointer and tooltip tests call the handlers directly. The clone test destroys
 * the source picture to see what the copy still relies on.
 */
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PictureControlTests {

// The two images differ in size, 8 x 6 and 4 x 4, so a test can tell from the source size alone
// which one was drawn.
constexpr const char* Images = "icons:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        power: 0, 0, 8, 6\n"
                               "        shield: 8, 0, 4, 4\n";

class PictureTest : public Veltor::Testing::RendererTest {
protected:
    // Translations are loaded into a shared instance from the in-memory file, so hint keys resolve
    // without touching the disk. The widget root is shared as well and is emptied before each
    // test.
    void SetUp() override {
        Veltor::Testing::RendererTest::SetUp();
        MakeRenderer();
        UiTesting::LoadTestChrome(content, Images);
        const std::vector<std::string> translations = {"pictures.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
        root.Reset();
    }
    void TearDown() override {
        // The widgets go first, then the cached graphics, then the renderer of the base fixture.
        root.Reset();
        StaticGraphicsCache::ReleaseAll();
        Veltor::Testing::RendererTest::TearDown();
    }
    // The root becomes a second owner of the picture, so dropping the returned pointer alone does
    // not destroy it.
    std::shared_ptr<PictureControl> Add(IntRect bounds) {
        auto picture = std::make_shared<PictureControl>();
        picture->Bounds = bounds;
        picture->ImageCollection = "icons";
        picture->ImageName = "power";
        root.Root().AddChild(picture);
        return picture;
    }
    static PointerInput At(PointerEventKind kind, Int2Pair position) {
        PointerInput input;
        input.Kind = kind;
        input.Position = position;
        // The left button is reported for a press only; moves, releases and scrolls carry no
        // button.
        input.Buttons = kind == PointerEventKind::Down ? PointerButtons::Left : PointerButtons::None;
        return input;
    }

    Veltor::Testing::TestGraphicsContent content;
    Veltor::Testing::MemoryFileSystem texts{{"pictures.ftl", "power-tip = Power level\n"}};
    WidgetRoot& root = WidgetRoot::Instance();
    UiTesting::RecordingDrawTarget target;
};

TEST_F(PictureTest, TheImageIsDrawnAtItsSizeOrStretchedAndLookedUpOnlyWhenANameChanges) {
    auto picture = Add({10, 20, 40, 30});
    picture->DrawPassA();
    ASSERT_EQ(target.sprites.size(), 1u);
    EXPECT_EQ(target.sprites[0].Source.Size(), Int2Pair(8, 6));
    EXPECT_FLOAT_EQ(target.sprites[0].Position.X, 10);
    EXPECT_FLOAT_EQ(target.sprites[0].Position.Y, 20);
    // The bounds are 40 x 30, but without Stretch the 8 x 6 image keeps its own size at the top
    // left corner.
    EXPECT_FLOAT_EQ(target.sprites[0].Scale.X, 1);
    picture->DrawPassA();
    // The second draw reuses the image found by the first, so two draws cost one lookup.
    EXPECT_EQ(picture->ImageLookups(), 1);

    picture->ImageName = "shield";
    picture->Stretch = true;
    picture->DrawPassA();
    ASSERT_EQ(target.sprites.size(), 3u);
    EXPECT_EQ(target.sprites[2].Source.Size(), Int2Pair(4, 4));
    // Stretching scales each axis on its own: 40 / 4 = 10 across and 30 / 4 = 7.5 down, so the
    // proportions are not kept.
    EXPECT_FLOAT_EQ(target.sprites[2].Scale.X, 10);
    EXPECT_FLOAT_EQ(target.sprites[2].Scale.Y, 7.5f);
    // The cache keeps only the last pair: going back looks up again.
    picture->ImageName = "power";
    picture->DrawPassA();
    // The three lookups are power, shield and power again.
    EXPECT_EQ(picture->ImageLookups(), 3);
    EXPECT_EQ(target.sprites[3].Source.Size(), Int2Pair(8, 6));

    // A replaced name source is read at every draw; an unknown image draws nothing.
    picture->ImageNameSource = [] { return std::optional<std::string>("missing"); };
    picture->DrawPassA();
    EXPECT_EQ(target.sprites.size(), 4u);
}

TEST_F(PictureTest, APictureLetsThePointerThroughUnlessToldOtherwise) {
    auto picture = Add({10, 20, 40, 30});
    const PointerEventKind kinds[] = {PointerEventKind::Down, PointerEventKind::Move, PointerEventKind::Up,
                                      PointerEventKind::Scroll};
    for (PointerEventKind kind : kinds) EXPECT_FALSE(picture->HandleMouse(At(kind, {15, 25})));
    // Once it no longer lets clicks through, the picture takes every kind of event inside its
    // bounds. They end at x = 50, so the point at x = 60 is still refused.
    picture->ClickThrough = false;
    for (PointerEventKind kind : kinds) {
        EXPECT_TRUE(picture->HandleMouse(At(kind, {15, 25})));
        EXPECT_FALSE(picture->HandleMouse(At(kind, {60, 25})));
    }
}

TEST_F(PictureTest, TheTooltipShowsTheLocalisedHintThroughTheHost) {
    auto host = std::make_shared<TooltipHostControl>();
    host->Id = "tooltips";
    auto picture = Add({0, 0, 20, 20});
    picture->TooltipHostWidgetId = "tooltips";
    picture->TooltipLayoutId = "simple-tip";
    // The host must be found, on entering and on leaving alike.
    EXPECT_THROW(picture->MouseExited(), NullReferenceError);
    root.Root().AddChild(host);
    auto shown = Add({0, 0, 20, 20});
    shown->TooltipHostWidgetId = "tooltips";
    shown->TooltipLayoutId = "simple-tip";
    shown->HintKey = "power-tip";
    // The default source looks the key up in the translations; with the key cleared below, it
    // answers with an empty text and does not fail.
    EXPECT_EQ(shown->HintTextSource(), "Power level");
    shown->MouseEntered();
    EXPECT_EQ(host->TemplateId(), "simple-tip");
    shown->MouseExited();
    EXPECT_FALSE(host->TemplateId().has_value());
    shown->HintKey.reset();
    EXPECT_EQ(shown->HintTextSource(), "");

    // No host id, or no hint text: no tooltip.
    auto silent = Add({0, 0, 20, 20});
    silent->MouseEntered();
    // With a host id now set, the null hint source is what stops the tooltip. The call before it
    // had no host id and stopped for that reason.
    silent->TooltipHostWidgetId = "tooltips";
    silent->HintTextSource = nullptr;
    silent->MouseEntered();
    EXPECT_FALSE(host->TemplateId().has_value());
}

TEST_F(PictureTest, ACopyKeepsTheSettingsAndDrawsItsOwnNames) {
    auto source = Add({0, 0, 20, 20});
    source->Stretch = true;
    source->ClickThrough = false;
    source->TooltipHostWidgetId = "tooltips";
    source->HintKey = "power-tip";
    auto copy = std::static_pointer_cast<PictureControl>(source->Clone());
    EXPECT_TRUE(copy->Stretch);
    EXPECT_FALSE(copy->ClickThrough);
    EXPECT_EQ(copy->TooltipHostWidgetId, "tooltips");
    EXPECT_EQ(copy->ImageName, "power");
    // The copied hint source answers for the source picture, even once it is gone.
    EXPECT_EQ(copy->HintTextSource(), "Power level");
    // Both owners have to let go, the root and the local pointer, before the source picture is
    // really destroyed.
    root.Root().RemoveChild(source.get());
    source.reset();
    EXPECT_EQ(copy->HintTextSource(), "Power level");
    copy->Bounds = {0, 0, 8, 12};
    copy->DrawPassA();
    ASSERT_EQ(target.sprites.size(), 1u);
    // The copied Stretch is in effect: the 8 x 6 image over 8 x 12 doubles in height. The draw
    // comes after the source is gone, so the image names are the copy's own.
    EXPECT_FLOAT_EQ(target.sprites[0].Scale.Y, 2);
}

} // namespace PictureControlTests
} // namespace Veltor::Common

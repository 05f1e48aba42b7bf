/*
 * Tests a control that asks a supplier for a model's preview frames and draws the chosen frame
 * centred in its bounds. The fake source gives each frame its own size and offset, and its
 * renderables log the position and scale they were made with, so a slip in the arithmetic shows up
 * in the text. A model unknown to the supplier makes construction throw, both directly and through
 * the type's creation constructor.
 */
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Previews/SpritePreviewControl.h"
#include "Veltor.Mods.Common/UI/Previews/SpritePreviewSource.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "TestSupport/Graphics/StillRenderable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SpritePreviewControlTests {

// Each test owns its log and passes it down through the supplier and the frames to the
// renderables, which keep a plain pointer; the log therefore has to be declared before them.
struct PreviewLog {
    std::vector<std::string> calls;
};

// Writes down where it was drawn and through which view.
class LoggedRenderable final : public Veltor::Testing::StillRenderable {
public:
    LoggedRenderable(PreviewLog& log, std::string text) : log_(&log), text_(std::move(text)) {}
    void Render(const WorldDrawView& view) const override {
        // The pointer form of dynamic_cast gives null for another kind of view, so a wrong view
        // changes the text instead of throwing.
        log_->calls.push_back(text_ + (dynamic_cast<const WorldRenderer*>(&view) != nullptr ? " in the world" : ""));
    }

private:
    PreviewLog* log_;
    std::string text_;
};

// Frame n is 10n x 6n with its centre offset by (n, -n); each frame
// renders as one renderable that names the frame, position and scale.
class GrowingFrames final : public SpritePreviewSource {
public:
    explicit GrowingFrames(PreviewLog& log) : log_(&log) {}
    SpritePreviewFrameRect FrameRect(int32_t frame) const override {
        // Width, height and both offsets differ for any frame above 0, so swapped axes or a lost
        // sign are noticed. Frame 0 comes out with no size at all.
        return {Int2Pair(frame, -frame), Int2Pair(10 * frame, 6 * frame)};
    }
    RenderableList Renderables(int32_t frame, Int2Pair position, float scale) const override {
        return {std::make_shared<LoggedRenderable>(*log_, std::to_string(frame) + " at " + std::to_string(position.X) +
                                                              "," + std::to_string(position.Y) + " x" +
                                                              std::to_string(scale))};
    }

private:
    PreviewLog* log_;
};

class Supplier final : public SpritePreviewSupplier {
public:
    explicit Supplier(PreviewLog& log) : frames_(std::make_shared<GrowingFrames>(log)) {}
    std::shared_ptr<const SpritePreviewSource> FindPreview(std::string_view model) const override {
        // Null stands for a model without a preview, which the control turns into a ContentError.
        return model == "tank" ? frames_ : nullptr;
    }

private:
    std::shared_ptr<GrowingFrames> frames_;
};

TEST(SpritePreviewControlTest, TheFrameIsCentredInTheControlAtBothScales) {
    Veltor::Testing::PresentationFixture presentation;
    PreviewLog log;
    Supplier supplier(log);
    SpritePreviewControl preview(*presentation.renderer, supplier, "tank");
    EXPECT_EQ(&preview.Renderer(), presentation.renderer.get());
    preview.Bounds = IntRect(100, 200, 50, 40);
    preview.DrawPassA();
    EXPECT_TRUE(log.calls.empty()) << "frame 0 shows nothing";

    preview.PreviewScale = 1.5f;
    preview.SetImage(2); // 20 x 12 at (2, -2): scaled 30 x 18 at (3, -3)
    EXPECT_EQ(preview.ScaledSize(), Int2Pair(30, 18));
    // The offset is the scaled centre offset negated, less half the scaled size: -3 - 15 = -18 and
    // 3 - 9 = -6.
    EXPECT_EQ(preview.DrawOffset(), Int2Pair(-3 - 15, 3 - 9));
    // This scale enters the drawn scale, 1.5 * 2 = 3, but not the position, which uses the preview
    // scale alone.
    preview.ScaleSource = [] { return 2.0f; };
    preview.DrawPassA();
    // Origin plus draw offset plus half the control: 100 - 18 + 25 = 107 and 200 - 6 + 20 = 214.
    const std::string position = std::to_string(100 - 18 + 25) + "," + std::to_string(200 - 6 + 20);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"2 at " + position + " x" + std::to_string(3.0f) + " in the world"}));

    // Going back to frame 0 must stop the drawing again, not leave the last frame in place.
    preview.SetImage(0);
    log.calls.clear();
    preview.DrawPassA();
    EXPECT_TRUE(log.calls.empty());
}

TEST(SpritePreviewControlTest, AModelWithoutPreviewIsAContentError) {
    Veltor::Testing::PresentationFixture presentation;
    PreviewLog log;
    Supplier supplier(log);
    EXPECT_THROW(SpritePreviewControl(*presentation.renderer, supplier, "boat"), ContentError);
}

TEST(SpritePreviewControlTest, TheLoaderMakesItFromTheRendererTheSupplierAndTheModelsName) {
    Veltor::Testing::PresentationFixture presentation;
    PreviewLog log;
    Supplier supplier(log);
    const ConstructorInfo* constructor = SpritePreviewControl::StaticType().CreationConstructor();
    ASSERT_NE(constructor, nullptr);
    const std::any renderer = presentation.renderer.get();
    // std::any gives a value back only as the exact type stored, so the supplier goes in as a
    // pointer to its interface and the model as a std::string, not a literal.
    const std::any source = static_cast<const SpritePreviewSupplier*>(&supplier);
    const std::any model = std::string("tank");
    // The order is that of the constructor's parameters: renderer, supplier, model.
    const std::any* values[] = {&renderer, &source, &model};
    std::unique_ptr<Object> made = constructor->Invoke(values);
    auto* preview = TypeCast<SpritePreviewControl>(made.get());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(&preview->Renderer(), presentation.renderer.get());
    // The same call with an unknown model: the constructor's exception has to come through Invoke
    // unchanged.
    const std::any boat = std::string("boat");
    const std::any* unknown[] = {&renderer, &source, &boat};
    EXPECT_THROW(constructor->Invoke(unknown), ContentError);
}

} // namespace SpritePreviewControlTests
} // namespace Veltor::Common

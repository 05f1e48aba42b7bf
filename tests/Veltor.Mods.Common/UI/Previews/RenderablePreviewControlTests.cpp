/*
 * Tests a control that finds the preview provider for an item's key among those in the world's
 * rules and draws what it returns. The providers here return renderables that write their tag,
 * item, point and scale to a log when they are rendered, so one log line shows which provider was
 * chosen and where the control put the preview.
 */
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Mods.Common/Drawing/Previews/InterfacePreviewProvider.h"
#include "Veltor.Mods.Common/UI/Previews/RenderablePreviewControl.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "TestSupport/Graphics/StillRenderable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace RenderablePreviewControlTests {

// One log for the whole process, as the providers are made from strings alone and have no log
// handed to them. It outlives a test, so a test has to clear it before counting.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class LoggedRenderable final : public Veltor::Testing::StillRenderable {
public:
    explicit LoggedRenderable(std::string text) : text_(std::move(text)) {}
    void Render(const WorldDrawView&) const override { Log().push_back(text_); }

private:
    std::string text_;
};

// Previews its key: one renderable that names the key, the point and the scale.
class KeyedProvider : public Object, public InterfacePreviewProvider {
public:
    explicit KeyedProvider(std::string key, std::string tag) : key_(std::move(key)), tag_(std::move(tag)) {}
    std::string_view PreviewKey() const override { return key_; }
    RenderableList PreviewRenderables(WorldRenderer&, std::string_view item, Int2Pair point,
                                      float scale) const override {
        // std::to_string writes a float with six decimals; the tests build their expected text
        // with the same call.
        return {std::make_shared<LoggedRenderable>(tag_ + " " + std::string(item) + " at " + std::to_string(point.X) +
                                                   "," + std::to_string(point.Y) + " x" + std::to_string(scale))};
    }
    static const TypeInfo& StaticType() {
        // The local static lets the description run once, at the first call. Naming the interface
        // in it tells the type system that this class is a preview provider.
        static const TypeInfo& info =
            TypeInfo::Describe<KeyedProvider>("RenderablePreviewKeyedProvider").Interface<InterfacePreviewProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string key_, tag_;
};

Veltor::Testing::PresentationFixture MakeWorld() {
    // The fixture is built directly in the caller's variable, without a copy or move.
    return Veltor::Testing::PresentationFixture(WorldKind::Match, 16, 16, [](Veltor::Testing::DescriptorTable& rules) {
        // Two providers share the key "tank" and differ in their tag, so the log shows which one
        // was taken. Their order in this list is what the test means by first.
        rules.Add("world", {Veltor::Testing::Makes<KeyedProvider>(std::string("tank"), std::string("first")),
                            Veltor::Testing::Makes<KeyedProvider>(std::string("tank"), std::string("second")),
                            Veltor::Testing::Makes<KeyedProvider>(std::string("mine"), std::string("third"))});
    });
}

TEST(RenderablePreviewControlTest, TheFirstProviderOfTheItemDrawsItCentred) {
    Log().clear();
    Veltor::Testing::PresentationFixture presentation = MakeWorld();
    RenderablePreviewControl preview(*presentation.renderer, 2.0f);
    // Tiles of 60 x 30 at the settings' factor 2.
    EXPECT_EQ(preview.IdealSize(), Int2Pair(120, 60));
    preview.Bounds = IntRect(10, 20, 120, 60);
    preview.DrawPassA();
    preview.SetItem("boat");
    preview.DrawPassA();
    EXPECT_EQ(preview.Provider(), nullptr);
    EXPECT_TRUE(Log().empty()) << "no item, or one without a provider, draws nothing";

    // Exactly the ideal size at scale 1: the preview starts at the origin.
    preview.SetItem("tank");
    preview.DrawPassA();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0], "first tank at 10,20 x" + std::to_string(2.0f));

    // At 0.5 the 120 x 60 preview shrinks to 60 x 30.
    preview.ScaleSource = [] { return 0.5f; };
    preview.SetItem("mine");
    // Copied after the bounds, the item and the scale source are set, so the draw below shows that
    // the copy carries all three.
    auto copy = std::static_pointer_cast<RenderablePreviewControl>(preview.Clone());
    copy->DrawPassA();
    // Half the size: a quarter of the remainder on each side.
    ASSERT_EQ(Log().size(), 2u);
    // 60 of the width and 30 of the height stay free, half of it before the preview: 10 + 30 = 40
    // and 20 + 15 = 35. The scale passed on is 2 * 0.5 = 1.
    EXPECT_EQ(Log()[1], "third mine at 40,35 x" + std::to_string(1.0f));
    preview.SetItem(std::nullopt);
    EXPECT_EQ(preview.Provider(), nullptr);
}

} // namespace RenderablePreviewControlTests
} // namespace Veltor::Common

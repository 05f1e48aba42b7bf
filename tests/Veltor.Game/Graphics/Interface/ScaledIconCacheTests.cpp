/*
 * Exercises a cache that picks an icon image for the current scale and fills in its pixels later.
 * Loading a node gives a definition, asking the cache for that definition gives a sprite whose
 * bounds are known at once, and the scheduled job then writes the pixels into the shared sheet.
 * Both the scale and the scheduler are passed in as callbacks, so the tests change the scale
 * through a captured variable and run the queued work by hand.
 */
#include "Veltor.Game/Graphics/Interface/ScaledIconCache.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/PngFileBuilder.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"

#include <gtest/gtest.h>

#include <deque>

namespace Veltor {
namespace ScaledIconCacheTests {

// A square RGBA image of one colour.
std::string SquarePng(uint32_t edge, uint8_t red) {
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < edge; ++y) {
        // PNG puts a filter type byte before each row, and 0 leaves the row unfiltered.
        rows.push_back(0);
        for (uint32_t x = 0; x < edge; ++x) rows.insert(rows.end(), {red, 0, 0, 255});
    }
    Testing::PngFileBuilder png;
    // Bit depth 8 with colour type 6 is RGBA, matching the four bytes pushed for each pixel.
    png.Header(edge, edge, 8, 6).Data(rows).End();
    return std::string(png.Bytes().begin(), png.Bytes().end());
}

TextNode Node(std::string_view text) {
    return TextNode(SharedText(), ParseTextString(text, SharedText("icons"), true));
}

TEST(ScaledIconCacheTest, TheScaleChoosesTheImageAndAMissingOneFallsBackToScale1) {
    Testing::MemoryFileSystem files;
    files.Set("one.png", SquarePng(24, 200));
    files.Set("two.png", SquarePng(48, 100));
    float scale = 2.5f;
    std::deque<std::function<void()>> work;
    ScaledIconCache cache(
        files, [&](std::function<void()> job) { work.push_back(std::move(job)); }, [&] { return scale; });
    auto onlyOne = cache.Load(Node("Name: flag\nImage: one.png\n"));
    ASSERT_NE(onlyOne, nullptr);
    // Scale 2.5 asks for the third image, which this node doesn't name, so the 24 pixel one is
    // used.
    const SpriteFrame& fallback = cache.Get(onlyOne);
    EXPECT_EQ(fallback.Bounds().Width, 24);
    EXPECT_EQ(fallback.Bounds().Height, 24);
    EXPECT_EQ(&cache.Get(onlyOne), &fallback) << "made once per scale";
    // The pixels come with the scheduled work.
    ASSERT_EQ(work.size(), 1u);
    work.front()();
    work.pop_front();
    const std::shared_ptr<Sheet>& sheet = fallback.GetSheet();
    EXPECT_EQ(sheet->Size().X, ScaledIconCache::SheetEdge);
    EXPECT_TRUE(sheet->IsDirty());
    // Rows run the full width of the sheet, so the offset is (Y * width + X) at four bytes a
    // pixel.
    const auto at = static_cast<std::size_t>((fallback.Bounds().Y * sheet->Size().X + fallback.Bounds().X) * 4);
    EXPECT_EQ(sheet->Data()[at + 2], 200) << "red, in the sheet's BGRA order";

    auto both = cache.Load(Node("Name: star\nImage: one.png\nImage2x: two.png\n"));
    scale = 2.0f;
    EXPECT_EQ(cache.Get(both).Bounds().Width, 48);
    scale = 1.0f;
    EXPECT_EQ(cache.Get(both).Bounds().Width, 24);
    EXPECT_EQ(ScaledIconCache::ScaleIndexOf(2.0f), 2);
    EXPECT_EQ(ScaledIconCache::ScaleIndexOf(1.0f), 1);
    // The index rounds up: anything past 2 already wants the next denser image.
    EXPECT_EQ(ScaledIconCache::ScaleIndexOf(2.01f), 3);
    EXPECT_EQ(cache.Load(Node("Image: one.png\n")), nullptr);
}

TEST(ScaledIconCacheTest, AListLoadsOneDefinitionPerStepAndSkipsNamelessOnes) {
    Testing::MemoryFileSystem files;
    // No sprite is requested in this test, so the cache can do without a scheduler for pixel work.
    auto cache = std::make_shared<ScaledIconCache>(files, nullptr, [] { return 1.0f; });
    std::deque<std::function<void()>> queue;
    auto list = ScaledIconCache::LoadList(
        Node("Icons:\n\ta:\n\t\tName: a\n\t\tImage: a.png\n\tb:\n\t\tImage: b.png\n\tc:\n\t\tName: c\n"), cache,
        [&](std::function<void()> step) { queue.push_back(std::move(step)); });
    EXPECT_TRUE(list->empty());
    // The nameless entry gets a step as well; it is dropped when that step runs, not when the list
    // is queued.
    ASSERT_EQ(queue.size(), 3u);
    queue[0]();
    EXPECT_EQ(list->size(), 1u);
    queue[1]();
    queue[2]();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->Name, "a");
    // An entry without an image is still listed, because the name alone decides.
    EXPECT_EQ((*list)[1]->Name, "c");
    // Without an Icons node there are no steps to queue, so the null scheduler is never called.
    EXPECT_TRUE(ScaledIconCache::LoadList(Node("Other: 1\n"), cache, nullptr)->empty());
    EXPECT_TRUE(HasAllFlags(0b1110, 0b0110));
    EXPECT_FALSE(HasAllFlags(0b1010, 0b0110));
}

} // namespace ScaledIconCacheTests
} // namespace Veltor

/*
 * Reserves frames by file name and index, loads them in one pass, and resolves the returned tokens
 * to packed sprites. Reserve hands out a token; LoadReservations then reads the files, adjusts and
 * packs the frames; Resolve gives the sprites of a token or throws the failure kept for it. Bad
 * indices are held back for the token concerned, while file errors end the pass. The last test
 * covers the loader functions and the frame cache beneath.
 */
#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"

#include "Veltor.Game/Graphics/Sprites/FrameCache.h"
#include "Veltor.Game/Graphics/Sprites/FrameLoading.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace SpriteCacheTests {

using Testing::TestGraphicsContent;

// Each frame line gives width, height and type: type 1 goes to the full-colour sheet, type 0 to
// the indexed one. The five frames differ in height, from 2 to 6, so a test can tell them apart by
// their bounds.
class SpriteCacheTest : public ::testing::Test {
protected:
    SpriteCacheTest() {
        content.files.Set("five.frames", "frames\n2 2 1\n2 3 1\n2 4 1\n2 5 1\n2 6 1\n");
        content.files.Set("indexed.frames", "frames\n3 3 0\n");
    }

    SpriteCache MakeCache() { return SpriteCache(content.Files(), content.FrameLoaders(), 64, 64, 1, 1); }

    TestGraphicsContent content;
};

TEST_F(SpriteCacheTest, SharedFramesLoadTheFileOnceAndPackEachFrameOnce) {
    SpriteCache cache = MakeCache();
    int32_t first = cache.Reserve("five.frames", std::vector<int32_t>{0, 1}, "a.yaml:1");
    int32_t second = cache.Reserve("five.frames", std::vector<int32_t>{1}, "a.yaml:2");
    int32_t all = cache.Reserve("five.frames", std::nullopt, "a.yaml:3");
    // Tokens count up from 1, one for each reservation, even when the file is the same.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(all, 3);

    int32_t refreshes = 0;
    cache.LoadReservations([&] { refreshes += 1; });
    // Three reservations name this file, yet it is parsed once.
    EXPECT_EQ(content.loader.parses["five.frames"], 1);
    // One refresh for the file, one per pending entry (2 + 1 + 5).
    EXPECT_EQ(refreshes, 9);

    const SpriteCache::Sprites& a = cache.Resolve(first);
    const SpriteCache::Sprites& b = cache.Resolve(second);
    const SpriteCache::Sprites& c = cache.Resolve(all);
    // A result has one place for each frame of the file, not for each requested index, so callers
    // use the file's own frame numbers. Frames that weren't asked for stay null.
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_NE(a[0], nullptr);
    // Frame 1 was requested by all three tokens and is one shared sprite, not three copies on the
    // sheet.
    EXPECT_EQ(a[1], b[1]);
    EXPECT_EQ(b[0], nullptr);
    EXPECT_EQ(a[2], nullptr);
    for (const auto& sprite : c) EXPECT_NE(sprite, nullptr);
    EXPECT_EQ(c[1], a[1]);
    EXPECT_TRUE(cache.FailedTokens().empty());
}

TEST_F(SpriteCacheTest, FramesArePackedShortestFirstOnTheSheetOfTheirKind) {
    content.files.Set("tall.frames", "frames\n4 9 1\n");
    SpriteCache cache = MakeCache();
    int32_t tall = cache.Reserve("tall.frames", std::nullopt, "t");
    // The indices are given out of height order on purpose: frame 4 is 6 high and frame 0 is 2
    // high, and the shorter one must still be packed first.
    int32_t five = cache.Reserve("five.frames", std::vector<int32_t>{4, 0}, "f");
    int32_t indexed = cache.Reserve("indexed.frames", std::nullopt, "i");
    cache.LoadReservations();
    // Heights 2, 6, 9 in one row of the full-colour sheet, margin 1.
    EXPECT_EQ(cache.Resolve(five)[0]->Bounds().X, 1);
    // Each X is the end of the frame before it plus the margin: 1 + 2 + 1 = 4, then 4 + 2 + 1 = 7
    // for the tall one.
    EXPECT_EQ(cache.Resolve(five)[4]->Bounds().X, 4);
    EXPECT_EQ(cache.Resolve(tall)[0]->Bounds().X, 7);
    EXPECT_EQ(cache.Resolve(tall)[0]->Channel(), SpriteFrame::FullColourChannel);
    const auto& sprite = *cache.Resolve(indexed)[0];
    EXPECT_EQ(sprite.Channel(), 0);
    EXPECT_EQ(sprite.GetSheet()->Kind(), Sheet::IndexedKind);
    EXPECT_EQ(sprite.GetSheet(), cache.Builder(Sheet::IndexedKind)->Current());
}

TEST_F(SpriteCacheTest, IndicesOutsideTheFileFailOnlyTheirToken) {
    SpriteCache cache = MakeCache();
    // Index 1 is valid and 5 is one past the last frame; a single bad index fails the whole token.
    int32_t past = cache.Reserve("five.frames", std::vector<int32_t>{1, 5}, "units.yaml:12");
    int32_t negative = cache.Reserve("five.frames", std::vector<int32_t>{-1}, "units.yaml:13");
    int32_t good = cache.Reserve("five.frames", std::vector<int32_t>{2}, "units.yaml:14");
    cache.LoadReservations();

    // The failures don't stop the pass, so a good token on the same file still gets its sprite.
    EXPECT_NE(cache.Resolve(good)[2], nullptr);
    EXPECT_EQ(cache.FailedTokens(), (std::vector<int32_t>{past, negative}));
    try {
        cache.Resolve(past);
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("token 1"), std::string::npos) << error.what();
        // The outer error names the token, and the nested one says where it was reserved, which
        // file it was and which index was wrong.
        try {
            std::rethrow_if_nested(error);
            FAIL() << "no inner error";
        } catch (const InvalidOperationError& inner) {
            std::string message = inner.what();
            EXPECT_NE(message.find("units.yaml:12"), std::string::npos) << message;
            EXPECT_NE(message.find("five.frames"), std::string::npos) << message;
            EXPECT_NE(message.find("5"), std::string::npos) << message;
        }
    }
    EXPECT_THROW(cache.Resolve(negative), InvalidOperationError);
    try {
        // A number that was never handed out gives the same error type, with the number in its
        // text.
        cache.Resolve(99);
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("99"), std::string::npos);
    }
}

TEST_F(SpriteCacheTest, AdjustedFramesAreSharedOnlyUnderTheSameAdjustObject) {
    SpriteCache cache = MakeCache();
    std::vector<std::pair<int32_t, int32_t>> calls;
    // Sharing goes by the identity of this object, so callers that want shared frames must pass
    // the same pointer. The callback writes to calls by reference, which therefore has to outlive
    // LoadReservations.
    auto shrink = std::make_shared<const SpriteFrameAdjust>(
        [&](const std::shared_ptr<const ImageFrame>&, int32_t running, int32_t count) {
            calls.emplace_back(running, count);
            return Testing::TestImageFrame::Filled(1, {1, 1}, 9);
        });
    int32_t a = cache.Reserve("five.frames", std::vector<int32_t>{3, 4}, "a", shrink);
    int32_t b = cache.Reserve("five.frames", std::vector<int32_t>{3}, "b", shrink);
    int32_t plain = cache.Reserve("five.frames", std::vector<int32_t>{3}, "c");
    cache.LoadReservations();
    // The callback gets the position within the reservation and the reservation's frame count, not
    // the file's frame number: frames 3 and 4 arrive as (0, 2) and (1, 2). It runs again for the
    // second token as (0, 1), although that token ends up with the sprite already packed.
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {1, 2}, {0, 1}}));
    EXPECT_EQ(cache.Resolve(a)[3], cache.Resolve(b)[3]);
    EXPECT_EQ(cache.Resolve(a)[3]->Bounds().Width, 1);
    // The same frame without an adjustment is a separate sprite and keeps its height of 5.
    EXPECT_NE(cache.Resolve(plain)[3], cache.Resolve(a)[3]);
    EXPECT_EQ(cache.Resolve(plain)[3]->Bounds().Height, 5);
}

TEST_F(SpriteCacheTest, FileErrorsOfThePassPropagate) {
    content.files.Set("text.txt", "not frames");
    SpriteCache missing = MakeCache();
    missing.Reserve("nothing.frames", std::nullopt, "m");
    // A missing file isn't stored as a token failure; it leaves LoadReservations as an exception.
    EXPECT_THROW(missing.LoadReservations(), FileNotFoundError);
    SpriteCache refused = MakeCache();
    refused.Reserve("text.txt", std::nullopt, "t");
    try {
        refused.LoadReservations();
        FAIL() << "no error";
    } catch (const InvalidDataError& error) {
        EXPECT_EQ(std::string(error.what()), "text.txt is not a valid image file.");
    }
}

// Moves the stream forward before it fails, so a test can see whether the next loader starts at
// the beginning again.
class ThrowingLoader final : public FrameLoader {
public:
    bool TryParseFrames(Stream& stream, std::string_view, Frames&) override {
        uint8_t byte[3];
        stream.Read(byte);
        throw InvalidDataError("broken");
    }
};

TEST_F(SpriteCacheTest, TryLoadFramesTreatsFailuresAsNoFrames) {
    ThrowingLoader throwing;
    std::vector<FrameLoader*> loaders{&throwing, &content.loader};
    FrameLoader::Frames frames;
    // A missing file gives false here instead of an exception.
    EXPECT_FALSE(FrameLoading::TryLoadFrames(content.Files(), "nothing.frames", loaders, frames));
    // The throwing loader read three bytes; the stream goes back for the next.
    EXPECT_TRUE(FrameLoading::TryLoadFrames(content.Files(), "five.frames", loaders, frames));
    EXPECT_EQ(frames.size(), 5u);
    // LoadFrames lets the first loader's error out, so the second loader isn't reached and its
    // parse count doesn't rise.
    EXPECT_THROW(FrameLoading::LoadFrames(content.Files(), "five.frames", loaders), InvalidDataError);

    FrameCache cache(content.Files(), content.FrameLoaders());
    EXPECT_EQ(cache.Get("five.frames").size(), 5u);
    EXPECT_EQ(cache.Get("five.frames").size(), 5u);
    EXPECT_EQ(content.loader.parses["five.frames"], 2); // once above, once for the cache
}

} // namespace SpriteCacheTests
} // namespace Veltor

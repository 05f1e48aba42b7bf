/*
 * Tests a cache that merges sequence texts, has a loader parse each image into named sequences,
 * and later gives those sequences their sprites. The classes here form a minimal loader: each
 * child of an image names a frame file, for which a token is reserved while parsing. Names can be
 * looked up as soon as the cache is built, but frames and lengths mean something only after
 * LoadSprites. The fixture supplies the files, and the loader records which images reached it.
 */
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceSet.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace SequenceCacheTests {

// A sequence per child of the image: its value names the frame file, all of
// whose frames it reserves.
class FileSequence final : public SpriteSequenceBase {
public:
    FileSequence(std::string name, int32_t token) : name_(std::move(name)), token_(token) {}
    const SpriteFrame& SpriteForFrame(int32_t frame) const override { return *sprites_.at(frame); }
    float Scale() const override { return 1; }
    float AlphaForFrame(int32_t) const override { return 1; }
    bool IgnoresWorldTint() const override { return false; }
    std::string_view Name() const override { return name_; }
    int32_t Length() const override { return static_cast<int32_t>(sprites_.size()); }
    // Trades the token from Reserve for the file's sprites. Until then the sequence knows only its
    // name and token.
    void ResolveSprites(const SpriteCache& cache) override { sprites_ = cache.Resolve(token_); }

private:
    std::string name_;
    int32_t token_;
    SpriteCache::Sprites sprites_;
};

class FileSequenceSet final : public SpriteSequenceSet {
public:
    bool HasSequence(std::string_view name) const override { return Find(name) != nullptr; }
    std::shared_ptr<SpriteSequenceBase> GetSequence(std::string_view name) const override { return Find(name); }
    std::vector<std::string> SequenceNames() const override {
        std::vector<std::string> names;
        for (const auto& [name, sequence] : sequences) names.push_back(name);
        return names;
    }
    // The comparison is exact, so "IDLE" does not find "idle". A miss gives null, which
    // HasSequence turns into false and GetSequence passes on to its caller.
    std::shared_ptr<SpriteSequenceBase> Find(std::string_view name) const {
        for (const auto& [n, sequence] : sequences)
            if (n == name) return sequence;
        return nullptr;
    }
    // A list of pairs keeps the order in which the children were parsed, and SequenceNames returns
    // the names in that order.
    std::vector<std::pair<std::string, std::shared_ptr<SpriteSequenceBase>>> sequences;
};

class FileSequenceLoader final : public SpriteSequenceLoader {
public:
    // The two sheet sizes differ so that the size of a finished sheet shows which of them was
    // used.
    int32_t FullColourSheetSize() const override { return 64; }
    int32_t IndexedSheetSize() const override { return 32; }
    std::unique_ptr<SpriteSequenceSet> ParseSequences(const Object*, SpriteCache& sprites,
                                                      const TextEntry& image) override {
        auto set = std::make_unique<FileSequenceSet>();
        for (const TextEntry& child : image.Node().Children()) {
            // Parsing only reserves the file. With no frame selection passed, the token covers all
            // its frames, so "three.frames" later gives a length of 3.
            int32_t token = sprites.Reserve(child.Node().Value().View(), std::nullopt, child.Location().ToString());
            set->sequences.emplace_back(std::string(child.Key().View()),
                                        std::make_shared<FileSequence>(std::string(child.Key().View()), token));
        }
        // Keeps one entry per image in the order of the calls, so a test can see which images were
        // handed over and which were held back.
        parsed.emplace_back(image.Key().View());
        return set;
    }
    std::vector<std::string> parsed;
};

class SequenceCacheTest : public ::testing::Test {
protected:
    SequenceCacheTest() {
        // The content keeps a plain pointer to a member of this fixture. Both members already
        // exist when the constructor body runs.
        content.sequenceLoader = &loader;
        content.sequenceFiles = {"sequences.yaml"};
        // Each line after the first describes one frame, so this file has one and the next has
        // three.
        content.files.Set("one.frames", "frames\n2 2 1\n");
        content.files.Set("three.frames", "frames\n2 2 1\n3 3 1\n4 4 1\n");
        // tank takes idle from ^base and adds move, while crate names the same file for its own
        // idle. One file is thus reached through two images.
        content.files.Set("sequences.yaml", "^base:\n"
                                            "    idle: one.frames\n"
                                            "tank:\n"
                                            "    Extends: ^base\n"
                                            "    move: three.frames\n"
                                            "crate:\n"
                                            "    idle: one.frames\n");
    }

    Testing::TestGraphicsContent content;
    FileSequenceLoader loader;
};

TEST_F(SequenceCacheTest, TemplatesAreNotImagesAndSequencesGetTheirSprites) {
    SequenceCache cache(content.Files(), content, nullptr, nullptr);
    // ^base never reaches the loader, yet its idle shows up in tank ahead of tank's own move, so
    // inheritance is worked out before parsing.
    EXPECT_EQ(loader.parsed, (std::vector<std::string>{"tank", "crate"}));
    EXPECT_EQ(cache.ImageNames(), (std::vector<std::string>{"tank", "crate"}));
    EXPECT_EQ(cache.SequenceNames("tank"), (std::vector<std::string>{"idle", "move"}));

    // Loading must report progress. The test asks only for an increase, so it does not depend on
    // how many reports are made.
    int32_t before = content.progress;
    cache.LoadSprites();
    EXPECT_GT(content.progress, before);
    // Both tank and crate reserved this file, but it is parsed just once.
    EXPECT_EQ(content.loader.parses["one.frames"], 1);
    EXPECT_EQ(cache.GetSequence("tank", "move")->Length(), 3);
    // The file is packed once for both images.
    EXPECT_EQ(&cache.GetSequence("tank", "idle")->SpriteForFrame(0),
              &cache.GetSequence("crate", "idle")->SpriteForFrame(0));
    // 64 by 64 is the loader's full-colour sheet size, not its indexed one of 32.
    EXPECT_EQ(cache.Sprites().Builder(4)->Current()->Size(), Int2Pair(64, 64));
    cache.Dispose();
}

TEST_F(SequenceCacheTest, UnknownNamesAreNamedInTheErrors) {
    SequenceCache cache(content.Files(), content, nullptr, nullptr);
    EXPECT_TRUE(cache.HasSequence("tank", "idle"));
    EXPECT_FALSE(cache.HasSequence("tank", "fly"));
    // Image names are found in any letter case, as the load-time checks
    // find them; sequence names are not.
    EXPECT_TRUE(cache.HasSequence("tAnK", "idle"));
    EXPECT_FALSE(cache.HasSequence("tank", "IDLE"));
    // Returns the text of an InvalidOperationError. Without an exception it gives "no error",
    // which contains none of the quoted names and so fails the search; an exception of another
    // type escapes and fails the test.
    auto message = [&](auto&& call) {
        try {
            call();
        } catch (const InvalidOperationError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // Asking about an unknown image is an error even in HasSequence, and a template counts as
    // unknown. An unknown sequence of a known image merely gives false there, but GetSequence
    // throws and names both.
    EXPECT_NE(message([&] { cache.HasSequence("^base", "idle"); }).find("'^base'"), std::string::npos);
    EXPECT_NE(message([&] { cache.SequenceNames("jeep"); }).find("'jeep'"), std::string::npos);
    std::string missing = message([&] { cache.GetSequence("tank", "fly"); });
    EXPECT_NE(missing.find("'tank'"), std::string::npos) << missing;
    EXPECT_NE(missing.find("'fly'"), std::string::npos) << missing;
}

TEST_F(SequenceCacheTest, TheMapsDefinitionsMergeOverTheContents) {
    std::vector<TextEntry> map =
        ParseTextString("tank:\n    move: one.frames\njeep:\n    idle: one.frames\n", SharedText("map.yaml"), true);
    // Passed to the cache by address, so it is declared first and outlives the cache.
    TextNode overrides(SharedText(), std::move(map));
    SequenceCache cache(content.Files(), content, nullptr, &overrides);
    // An image known to the content keeps its place, and the map's new one is added at the end.
    EXPECT_EQ(cache.ImageNames(), (std::vector<std::string>{"tank", "crate", "jeep"}));
    cache.LoadSprites();
    EXPECT_EQ(cache.GetSequence("tank", "move")->Length(), 1);
    // The map replaced the only use of this file before any sequence was parsed, so it was never
    // reserved or read. The length of 1 above comes from "one.frames".
    EXPECT_EQ(content.loader.parses.count("three.frames"), 0u);
}

TEST_F(SequenceCacheTest, ContentWithoutASequenceLoaderIsRefused) {
    // Undoes what the fixture set. The refusal must come from the constructor, before any image is
    // looked up.
    content.sequenceLoader = nullptr;
    EXPECT_THROW(SequenceCache(content.Files(), content, nullptr, nullptr), InvalidOperationError);
}

} // namespace SequenceCacheTests
} // namespace Veltor

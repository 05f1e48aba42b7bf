// File names of sequences that differ by tile set, and the name templates
// they are made from.

#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/SequenceNameTemplate.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequenceVariant.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequenceVariantLoader.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "TestSupport/Graphics/TestFrames.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

// A tile set with nothing but an id, the key that definitions list files under, such as snow. It
// is an Object as well because the cache takes the tile set as one. The terrain queries give an
// empty answer, as these tests need no tiles.
class NamedTileSet final : public Object, public MapTileSet {
public:
    explicit NamedTileSet(std::string id) : id_(std::move(id)) {}
    const std::string& Id() const override { return id_; }
    TerrainTileRef DefaultTile() const override { return {}; }
    bool TryGetTileInfo(TerrainTileRef, TerrainTileInfo&) const override { return false; }
    static const TypeInfo& StaticType() {
        // The local static is set on the first call, so the type is described once and later calls
        // return the same record.
        static const TypeInfo& info = TypeInfo::Describe<NamedTileSet>("NamedTileSetOfSequenceTests");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string id_;
};

// One-frame files "tree00.sno" ... whose frame sits at x = the file's
// number, the sequence's own file of four frames at x = 9 to 12, and a
// desert file of four frames at x = 20 to 23.
struct VariantSequences {
    VariantSequences() {
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
        // The numbers are padded to two digits, tree00.sno to tree03.sno, which is the form the
        // template tree{0:D2}.sno produces. The x ranges 0 to 3, 9 to 12 and 20 to 23 do not
        // overlap, so one x value tells both the file and the frame.
        for (int32_t i = 0; i < 4; ++i)
            graphics.files.Set(fmt::format("tree{:02}.sno", i), fmt::format("frames\n4 2 1 {} 0\n", i));
        graphics.files.Set("tree.tem", "frames\n4 2 1 9 0\n4 2 1 10 0\n4 2 1 11 0\n4 2 1 12 0\n");
        graphics.files.Set("tree.des", "frames\n4 2 1 20 0\n4 2 1 21 0\n4 2 1 22 0\n4 2 1 23 0\n");
    }

    // Loads the definitions for the given tile set, or for none when it is null, and returns the x
    // offset of each frame of tree.idle in playing order. A fresh cache is built on each call, so
    // one fixture can compare several tile sets. Errors in the definitions pass through to the
    // caller.
    std::vector<float> Shown(const std::string& definitions, const Object* tileSet) {
        graphics.files.Set("sequences.yaml", definitions);
        cache = std::make_unique<SequenceCache>(graphics.Files(), graphics, tileSet, nullptr);
        cache->LoadSprites();
        // The cast throws std::bad_cast when the loader made a sequence of another type.
        const auto& sequence = dynamic_cast<const TableFacedSequenceVariant&>(*cache->GetSequence("tree", "idle"));
        std::vector<float> shown;
        for (int32_t f = 0; f < sequence.Length(); ++f)
            shown.push_back(sequence.GetSprite(f, TurnAngle::Zero)->Offset().X);
        return shown;
    }

    ::Veltor::Testing::TestGraphicsContent graphics;
    TableFacedSequenceVariantLoader loader{256, 64};
    std::unique_ptr<SequenceCache> cache;
};

TEST(SequenceNameTemplate, OnlyTheNumberItsPaddingAndBracesAreUnderstood) {
    // Printf-style text is no placeholder: it stays as it is.
    const std::vector<std::pair<std::string, std::string>> good = {{"tree{0}.shp", "tree7.shp"},
                                                                   {"tree{0:D3}.shp", "tree007.shp"},
                                                                   {"{{0}}-{0:D1}", "{0}-7"},
                                                                   {"%s{0}", "%s7"},
                                                                   {"plain", "plain"}};
    // A doubled brace stands for one literal brace, so "{{0}}-{0:D1}" keeps its first part as the
    // text {0} and puts the number only in the second, giving "{0}-7". D3 fills up with zeros to
    // 007.
    for (const auto& [text, expected] : good) EXPECT_EQ(FormatSequenceNameTemplate(text, 7), expected) << text;
    // The minus sign counts towards the width: -3 already has two characters, so no zero is added.
    EXPECT_EQ(FormatSequenceNameTemplate("{0:D2}", -3), "-3");
    // Refused are an index other than 0, a format letter other than D, a missing width, the widths
    // 0, 33 and 123, text after the width, an empty placeholder and a brace without its partner.
    // Each must throw rather than end up in a file name.
    for (const char* bad :
         {"{1}", "{0:X2}", "{0:D}", "{0:D0}", "{0:D33}", "{0:D123}", "{0", "a}b", "{}", "{0:s}", "{0:D2x}"})
        EXPECT_THROW(FormatSequenceNameTemplate(bad, 1), FormatError) << bad;
}

TEST(TableFacedSequenceVariant, TheTileSetsEntryNamesTheFilesElseTheOwnFileIsUsed) {
    // Snow is listed under both keys on purpose: its pattern gives 1, 2, 3, while its single file
    // would give 20, 21, 22, so the result shows which key wins. Start 1 and Count 3 name
    // tree01.sno to tree03.sno.
    const std::string definitions = "tree:\n"
                                    "    Defaults:\n"
                                    "        Filename: tree.tem\n"
                                    "        Length: 3\n"
                                    "    idle:\n"
                                    "        TileSetFilenamePatterns:\n"
                                    "            snow: tree{0:D2}.sno\n"
                                    "                Start: 1\n"
                                    "                Count: 3\n"
                                    "        TileSetFilenames:\n"
                                    "            snow: tree.des\n"
                                    "            desert: tree.des\n";
    const NamedTileSet snow("snow");
    const NamedTileSet desert("desert");
    const NamedTileSet temperate("temperate");
    // Declared after the tile sets, so its cache is destroyed while the tile set it was given
    // still exists.
    VariantSequences s;
    // The template comes first; a tile-set file keeps the sequence's frames.
    EXPECT_EQ(s.Shown(definitions, &snow), (std::vector<float>{1, 2, 3}));
    // Length 3 from the Defaults still applies to the replaced file, so the fourth frame at 23 is
    // left out.
    EXPECT_EQ(s.Shown(definitions, &desert), (std::vector<float>{20, 21, 22}));
    // A tile set without an entry falls back to tree.tem, and so does having no tile set at all.
    EXPECT_EQ(s.Shown(definitions, &temperate), (std::vector<float>{9, 10, 11}));
    EXPECT_EQ(s.Shown(definitions, nullptr), (std::vector<float>{9, 10, 11}));
}

TEST(TableFacedSequenceVariant, ACombinedFileMayBeTheTileSets) {
    // The children are joined in the order they are written, and the outer Length of 3 spans the
    // two frames of the first and the one of the second.
    const std::string definitions = "tree:\n"
                                    "    idle:\n"
                                    "        Length: 3\n"
                                    "        Combine:\n"
                                    "            first:\n"
                                    "                Filename: tree.tem\n"
                                    "                Start: 1\n"
                                    "                Length: 2\n"
                                    "                TileSetFilenames:\n"
                                    "                    desert: tree.des\n"
                                    "            second:\n"
                                    "                Filename: tree03.sno\n";
    const NamedTileSet desert("desert");
    const NamedTileSet snow("snow");
    VariantSequences s;
    // Start and Length belong to the child, not to the file: they skip the first frame of tree.des
    // and take 21 and 22, just as they take 10 and 11 from tree.tem. The second child has no entry
    // for a tile set and adds 3 both times.
    EXPECT_EQ(s.Shown(definitions, &desert), (std::vector<float>{21, 22, 3}));
    EXPECT_EQ(s.Shown(definitions, &snow), (std::vector<float>{10, 11, 3}));

    // "*" as the length takes every frame of whichever file stands; the
    // child's own frames pick from it.
    const std::string allFrames = "tree:\n"
                                  "    idle:\n"
                                  "        Length: 4\n"
                                  "        Combine:\n"
                                  "            first:\n"
                                  "                Filename: tree.tem\n"
                                  "                Length: *\n"
                                  "                TileSetFilenames:\n"
                                  "                    desert: tree.des\n";
    // The outer Length of 4 matches the four frames in either file, so a "*" that took fewer would
    // show here.
    EXPECT_EQ(s.Shown(allFrames, &desert), (std::vector<float>{20, 21, 22, 23}));
    EXPECT_EQ(s.Shown(allFrames, &snow), (std::vector<float>{9, 10, 11, 12}));
    const std::string picked = "tree:\n"
                               "    idle:\n"
                               "        Length: 2\n"
                               "        Combine:\n"
                               "            first:\n"
                               "                Filename: tree.tem\n"
                               "                Frames: 3, 0\n"
                               "                TileSetFilenames:\n"
                               "                    desert: tree.des\n";
    // Frames are taken in the order listed: index 3 of tree.des is at 23 and index 0 at 20.
    EXPECT_EQ(s.Shown(picked, &desert), (std::vector<float>{23, 20}));
}

TEST(TableFacedSequenceVariant, NamesThatDoNotFormatOrLeaveTheContentFailToLoad) {
    const NamedTileSet snow("snow");
    // The first name has a placeholder that does not format. The others format well but climb to a
    // parent directory, start at the root or contain a "." step, and are refused as paths.
    for (const char* name : {"tree{0:x}.sno", "../tree{0}.sno", "/tmp/tree{0}.sno", "a/./tree{0}"}) {
        VariantSequences s;
        // The name goes in as an argument, so fmt copies its braces unchanged and the loader still
        // sees the placeholder.
        const std::string definitions = fmt::format("tree:\n    idle:\n        TileSetFilenamePatterns:\n"
                                                    "            snow: {}\n",
                                                    name);
        try {
            s.Shown(definitions, &snow);
            ADD_FAILURE() << name;
        } catch (const ContentError& error) {
            // Both kinds of failure must name the sequence, so that whoever edits the definitions
            // can find the entry.
            EXPECT_NE(std::string(error.what()).find("the sequence tree.idle"), std::string::npos) << error.what();
        }
    }
    VariantSequences combined;
    // A file name inside a combined child is held to the same rule as one on the sequence itself.
    EXPECT_THROW(combined.Shown("tree:\n    idle:\n        Combine:\n            first:\n"
                                "                TileSetFilenames:\n                    snow: ../tree.des\n",
                                &snow),
                 ContentError);
    // One file for the tile set cannot stand in for a pattern's files.
    VariantSequences s;
    EXPECT_THROW(s.Shown("tree:\n    idle:\n        FilenamePattern: tree{0:D2}.sno\n"
                         "        TileSetFilenames:\n            snow: tree.des\n",
                         &snow),
                 ContentError);
}

} // namespace
} // namespace Veltor::Tesk::Testing

#pragma once

// A table-faced sequence whose files may differ by the map's tile set:
// under TileSetPatternsKey, an entry named after the tile set's id gives a
// file-name template and its numbers, one file per number (see
// SequenceNameTemplate):
//
//     tree:
//         idle:
//             TileSetFilenamePatterns:
//                 snow: tree{0:D2}.sno
//                     Start: 1
//                     Count: 3
//
// Under TileSetFilenamesKey, an entry named after the tile set names the
// one file that takes the place of the sequence's Filename, with the
// sequence's own frames:
//
//             TileSetFilenames:
//                 desert: tree.des
//
// A child of the sequence's Combine entry may have a TileSetFilenames entry
// of its own, which stands in for the child's Filename in the same way.
// Without a tile set, or without an entry for it, the files are the
// sequence's own. Every name made stays inside the content: no absolute
// names, no ".." and no control characters.

#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequence.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MapTileSet;
}

namespace Veltor::Tesk {

class TableFacedSequenceVariant : public TableFacedSequence {
public:
    static constexpr std::string_view TileSetPatternsKey = "TileSetFilenamePatterns";
    static constexpr std::string_view TileSetFilenamesKey = "TileSetFilenames";

    using TableFacedSequence::TableFacedSequence;

    static std::unique_ptr<Common::SpriteSequence> Create(SpriteCache& cache, Common::SpriteSequenceLoader& loader,
                                                          std::string image, std::string name, const TextNode& own,
                                                          const TextNode& defaults);

protected:
    // ContentError naming the image and the sequence for a template that
    // does not format, a name that leaves the content, a count above
    // MaxFrames, or a tile-set file for a sequence whose own files come
    // from a name pattern.
    std::vector<Common::SequenceFrameSource> ParseFilenames(const Object* tileSet,
                                                            const std::optional<std::vector<int32_t>>& frames,
                                                            const TextNode& own, const TextNode& defaults) override;
    // ContentError naming the image and the sequence for a tile-set file
    // that leaves the content.
    std::vector<Common::SequenceFrameSource> ParseCombineFilenames(const Object* tileSet,
                                                                   const std::optional<std::vector<int32_t>>& frames,
                                                                   const TextEntry& child) override;

private:
    // The entry for the tile set under the key of the own or defaults node.
    static const TextEntry* TileSetEntry(const MapTileSet* tileSet, const TextNode& own, const TextNode& defaults,
                                         std::string_view key);
    std::string CheckedName(std::string name, const std::string& location) const;
};

} // namespace Veltor::Tesk

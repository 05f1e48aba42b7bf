/*
 * Chooses the files of a sequence by the map's tile set and checks the names it takes from
 * tile-set entries. ParseFilenames tries a name template first, then a single replacement file,
 * and otherwise keeps what the base class parsed. ParseCombineFilenames does the replacement for a
 * Combine child. Both find their entry through TileSetEntry and pass names through CheckedName, so
 * errors carry the place in the content.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequenceVariant.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/SequenceNameTemplate.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Tesk {

namespace TableFacedSequenceVariantDetail {

// An empty node for lookups that must not fall back to defaults. It is static because callers get
// a reference to it.
const TextNode& NoSettings() {
    static const TextNode empty;
    return empty;
}

// Relative, without "." or ".." pieces or control characters.
bool StaysInContent(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // be refused as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    std::size_t start = 0;
    // Using <= lets the piece after a last slash be looked at too. For "a/.." the pieces are "a"
    // and "..", and the second one refuses the name; after the last piece start is size + 1, which
    // ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view piece = name.substr(start, end - start);
        if (piece == "." || piece == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace TableFacedSequenceVariantDetail

std::unique_ptr<Common::SpriteSequence>
TableFacedSequenceVariant::Create(SpriteCache& cache, Common::SpriteSequenceLoader& loader, std::string image,
                                  std::string name, const TextNode& own, const TextNode& defaults) {
    return std::make_unique<TableFacedSequenceVariant>(cache, loader, std::move(image), std::move(name), own, defaults);
}

// The own node wins as a whole: when it has the key but no entry for this tile set, the result is
// null and the defaults are not asked. A null tile set also gives null, so a found entry proves
// that there is a tile set.
const TextEntry* TableFacedSequenceVariant::TileSetEntry(const MapTileSet* tileSet, const TextNode& own,
                                                         const TextNode& defaults, std::string_view key) {
    if (tileSet == nullptr) return nullptr;
    const TextEntry* entries = own.EntryWithKey(key);
    if (entries == nullptr) entries = defaults.EntryWithKey(key);
    return entries == nullptr ? nullptr : entries->Node().EntryWithKey(tileSet->Id());
}

// Returns the name unchanged when it passes, so a call can wrap the value where it is stored.
std::string TableFacedSequenceVariant::CheckedName(std::string name, const std::string& location) const {
    if (!TableFacedSequenceVariantDetail::StaysInContent(name))
        throw ContentError(fmt::format("{}: the sequence {}.{} names the file '{}', which is not a name inside the "
                                       "content.",
                                       location, ImageName(), Name(), name));
    return name;
}

std::vector<Common::SequenceFrameSource>
TableFacedSequenceVariant::ParseFilenames(const Object* tileSet, const std::optional<std::vector<int32_t>>& frames,
                                          const TextNode& own, const TextNode& defaults) {
    using namespace TableFacedSequenceVariantDetail;
    // Gives null for a null pointer and for an object that is not a MapTileSet; both then lead to
    // the sequence's own files.
    const auto* map = dynamic_cast<const MapTileSet*>(tileSet);
    const TextEntry* entry = TileSetEntry(map, own, defaults, TileSetPatternsKey);
    // A template entry takes precedence: the single-file entry is read only when there is none for
    // this tile set.
    if (entry == nullptr) {
        const TextEntry* file = TileSetEntry(map, own, defaults, TileSetFilenamesKey);
        // The base class parses first even when a replacement exists, because the replacement
        // changes just the name and location and keeps the frames worked out here.
        std::vector<Common::SequenceFrameSource> sources =
            SpriteSequence::ParseFilenames(tileSet, frames, own, defaults);
        if (file == nullptr) return sources;
        const TextEntry* pattern = own.EntryWithKey(FileNamePattern.Key);
        if (pattern == nullptr) pattern = defaults.EntryWithKey(FileNamePattern.Key);
        // One file can stand in for exactly one source. A non-empty name pattern is refused even
        // if it yields a single source.
        if (sources.size() != 1 || (pattern != nullptr && !pattern->Node().Value().View().empty()))
            throw ContentError(fmt::format("{}: the sequence {}.{} takes its files from a name pattern, so it cannot "
                                           "have one file for the tile set {}.",
                                           file->Location().ToString(), ImageName(), Name(), map->Id()));
        sources.front().FileName = CheckedName(std::string(file->Node().Value().View()), file->Location().ToString());
        sources.front().Location = file->Location().ToString();
        return sources;
    }

    const std::string location = entry->Location().ToString();
    // Start and Count are read from the tile set's entry alone; without them the numbers are 0 and
    // 1, which makes one file with the number 0.
    const int32_t first =
        LoadSetting(entry->Node(), NoSettings(), Common::SequenceSetting<int32_t>{PatternStartKey, 0});
    const int32_t count =
        LoadSetting(entry->Node(), NoSettings(), Common::SequenceSetting<int32_t>{PatternCountKey, 1});
    // Checked before the loop, so a huge count does not first build a huge list.
    if (count > MaxFrames)
        throw ContentError(fmt::format("{}: the sequence {}.{} names more than {} files for the tile set {}.", location,
                                       ImageName(), Name(), MaxFrames, map->Id()));
    const std::string_view text = entry->Node().Value().View();
    std::vector<Common::SequenceFrameSource> sources;
    // The 64-bit counter keeps first + count from overflowing. Start 1 and Count 3 with
    // "tree{0:D2}.sno" give tree01.sno, tree02.sno and tree03.sno, in that order.
    for (int64_t i = first; i < static_cast<int64_t>(first) + count; ++i) {
        std::string file;
        try {
            file = FormatSequenceNameTemplate(text, static_cast<int32_t>(i));
        } catch (const FormatError& error) {
            // The formatter knows only the template, so its error is wrapped in one that adds the
            // location, image and sequence.
            throw ContentError(fmt::format("{}: the sequence {}.{} has a bad file name: {}", location, ImageName(),
                                           Name(), error.what()));
        }
        // Both frame lists hold just 0 for each file; the frames argument plays no part on this
        // path.
        sources.push_back(
            {CheckedName(std::move(file), location), std::vector<int32_t>{0}, std::vector<int32_t>{0}, location});
    }
    return sources;
}

std::vector<Common::SequenceFrameSource> TableFacedSequenceVariant::ParseCombineFilenames(
    const Object* tileSet, const std::optional<std::vector<int32_t>>& frames, const TextEntry& child) {
    std::vector<Common::SequenceFrameSource> sources = SpriteSequence::ParseCombineFilenames(tileSet, frames, child);
    // Only the child's own node is searched, as the sequence's defaults are not at hand here.
    const TextEntry* file = TileSetEntry(dynamic_cast<const MapTileSet*>(tileSet), child.Node(),
                                         TableFacedSequenceVariantDetail::NoSettings(), TileSetFilenamesKey);
    if (file == nullptr) return sources;
    // Every source of the child gets the same file, while the rest of each source stays as the
    // base class parsed it.
    for (Common::SequenceFrameSource& source : sources) {
        source.FileName = CheckedName(std::string(file->Node().Value().View()), file->Location().ToString());
        source.Location = file->Location().ToString();
    }
    return sources;
}

} // namespace Veltor::Tesk

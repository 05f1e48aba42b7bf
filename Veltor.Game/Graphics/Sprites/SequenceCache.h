#pragma once

// The sprite sequences of one loaded map: the content's sequence
// definitions merged with the map's own, turned into sequence sets by the
// content's sequence loader, and the sprite cache that holds all their
// frames. Made while the map loads (definitions read, frames reserved);
// LoadSprites then loads the frames and hands them to the sequences, which
// must not be drawn before. Dispose releases the sheets.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class GraphicsContent;
class Object;
class ReadOnlyFileSystem;
class SpriteCache;
class SpriteSequenceBase;
class SpriteSequenceSet;
class TextNode;

class SequenceCache {
public:
    static constexpr std::string_view TimerName = "SequenceCache";

    // mapFiles serves the map's files first and the content's after them;
    // mapSequences (may be null) are the map's own definitions, merged over
    // the content's. Top-level keys starting with '^' are templates for
    // inheritance, not images. InvalidOperationError when the content names
    // no sequence loader; the loader's and the parser's errors propagate.
    // The file system and the content must outlive the cache.
    SequenceCache(const ReadOnlyFileSystem& mapFiles, GraphicsContent& content, const Object* tileSet,
                  const TextNode* mapSequences);
    ~SequenceCache();
    SequenceCache(const SequenceCache&) = delete;
    SequenceCache& operator=(const SequenceCache&) = delete;

    // Loads and packs every reserved frame and hands the sprites to every
    // sequence of every image.
    void LoadSprites();

    // InvalidOperationError naming the image when it is not defined, or the
    // image and the sequence when the image lacks the sequence.
    std::shared_ptr<SpriteSequenceBase> GetSequence(std::string_view image, std::string_view sequence) const;
    // False for a defined image without the sequence; the image error for an
    // undefined image.
    bool HasSequence(std::string_view image, std::string_view sequence) const;
    std::vector<std::string> SequenceNames(std::string_view image) const;
    std::vector<std::string> ImageNames() const;

    SpriteCache& Sprites() const noexcept { return *sprites_; }

    void Dispose();

private:
    const SpriteSequenceSet& Image(std::string_view image) const;

    GraphicsContent* content_;
    const Object* tileSet_;
    OrderedMap<std::string, std::unique_ptr<SpriteSequenceSet>> images_;
    std::unique_ptr<SpriteCache> sprites_;
};

} // namespace Veltor

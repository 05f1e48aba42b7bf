#pragma once

// Turns the data-tree definition of one image into its sprite sequences. The
// content names the loader; the rules implement it. While it builds the
// sequences they reserve their frames in the map's sprite cache.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>

namespace Veltor {

class Object;
class SpriteCache;
class SpriteSequenceSet;
class TextEntry;

class SpriteSequenceLoader {
public:
    virtual ~SpriteSequenceLoader() = default;

    // Edges of the square sheets the map's sprite cache packs into.
    virtual int32_t FullColourSheetSize() const = 0;
    virtual int32_t IndexedSheetSize() const = 0;

    // The sequences of the image the entry defines (its key is the image
    // name). tileSet is the map's tile set (may be null). A bad definition
    // raises a ContentError naming its location.
    virtual std::unique_ptr<SpriteSequenceSet> ParseSequences(const Object* tileSet, SpriteCache& sprites,
                                                              const TextEntry& image) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpriteSequenceLoader>("SpriteSequenceLoader");
        return info;
    }
};

} // namespace Veltor

#pragma once

// The first game's sprite sequence loader for content whose files differ by
// tile set: it makes TableFacedSequenceVariants. Content names it as its
// sequence loader ("AuxiliaryLoaderSection: Type: TableFacedSequenceVariantLoader").

#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequenceLoader.h"

namespace Veltor::Tesk {

class TableFacedSequenceVariantLoader : public TableFacedSequenceLoader {
public:
    using TableFacedSequenceLoader::TableFacedSequenceLoader;

    std::unique_ptr<Common::SpriteSequence> CreateSequence(const Object* tileSet, SpriteCache& sprites,
                                                           const std::string& image, const std::string& name,
                                                           const TextNode& own, const TextNode& defaults) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk

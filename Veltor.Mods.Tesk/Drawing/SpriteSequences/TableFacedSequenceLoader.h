#pragma once

// The first game's sprite sequence loader: the content's sequence loader,
// making TableFacedSequences, so that a sequence may pick its facings
// through the classic 32-facing table. Content names it as its sequence
// loader ("AuxiliaryLoaderSection: Type: TableFacedSequenceLoader").

#include "Veltor.Mods.Common/Loaders/SpriteSequenceLoader.h"

namespace Veltor::Tesk {

class TableFacedSequenceLoader : public Common::SpriteSequenceLoader {
public:
    using Common::SpriteSequenceLoader::SpriteSequenceLoader;

    std::unique_ptr<Common::SpriteSequence> CreateSequence(const Object* tileSet, SpriteCache& sprites,
                                                           const std::string& image, const std::string& name,
                                                           const TextNode& own, const TextNode& defaults) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk

#pragma once

// The content's sprite sequence loader: turns the definition of one image
// into its sequences (SpriteSequence), each reserving its frames in the
// map's sprite cache as it is made. Content names it as its second
// definition loader ("AuxiliaryLoaderSection: Type: Sprite"), which also
// sets the sheet sizes.

#include "Veltor.Game/Content/Manifest/DefinitionLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class ContentContext;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

class SpriteSequence;

class SpriteSequenceLoader : public Object, public Veltor::SpriteSequenceLoader, public AuxiliaryLoader {
public:
    static constexpr float SequenceTimerThresholdMs = 20.0f;

    // The sheet sizes from the manifest's loader section, where it sets them.
    explicit SpriteSequenceLoader(ContentContext& context);
    // For tools that load sequences without content.
    SpriteSequenceLoader(int32_t fullColourSheetSize, int32_t indexedSheetSize);
    ~SpriteSequenceLoader() override;

    int32_t FullColourSheetSize() const override { return fullColourSheetSize_; }
    int32_t IndexedSheetSize() const override { return indexedSheetSize_; }

    // The sequences of the image, in definition order; the image's
    // "Defaults" child is no sequence. An error while a sequence is made or
    // reserved becomes a ContentError naming the image, the sequence and the
    // location of the image's first sequence, with the error nested.
    std::unique_ptr<SpriteSequenceSet> ParseSequences(const Object* tileSet, SpriteCache& sprites,
                                                      const TextEntry& image) override;

    // One sequence of the image, not yet reserved.
    virtual std::unique_ptr<SpriteSequence> CreateSequence(const Object* tileSet, SpriteCache& sprites,
                                                           const std::string& image, const std::string& name,
                                                           const TextNode& own, const TextNode& defaults);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t fullColourSheetSize_;
    int32_t indexedSheetSize_;
};

} // namespace Veltor::Common

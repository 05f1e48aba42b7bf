#pragma once

// The manifest sections that name the content's two type-named loaders:
// Type + the section's suffix is the loader's class name.
//
//     DefinitionLoaderSection:
//         Type: Text        # the class TextDefinitionLoader
//
// A section without a Type names no loader. The second section names the
// content's sprite sequence loader and the edges of the square sheets that
// loader's sequences are packed into:
//
//     AuxiliaryLoaderSection:
//         Type: Sprite      # the class SpriteSequenceLoader
//         FullColourSheetSize: 512
//         IndexedSheetSize: 512

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

class DefinitionLoaderSection final : public ContentSection {
public:
    static constexpr std::string_view ClassSuffix = "DefinitionLoader";
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    std::string LoaderType;
};

class AuxiliaryLoaderSection final : public ContentSection {
public:
    static constexpr std::string_view ClassSuffix = "SequenceLoader";
    static constexpr int32_t DefaultSheetSize = 2048;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    std::string LoaderType;
    int32_t FullColourSheetSize = DefaultSheetSize;
    int32_t IndexedSheetSize = DefaultSheetSize;
};

} // namespace Veltor

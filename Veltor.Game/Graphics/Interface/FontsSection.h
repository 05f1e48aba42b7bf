#pragma once

// The fonts of the content, a section of its manifest, and the edge length
// of the sheets their glyphs are packed into:
//
//     FontsSection:
//         SheetSize: 512
//         Fonts:
//             Regular:
//                 File: fonts/DejaVuSans.ttf
//                 Size: 14
//                 Ascent: 12
//
// Size is the pixel size (and the line height in text units); Ascent is
// what the font's top lies below the line's top (TopOffset = Size - Ascent).

#include "Veltor.Game/Content/Manifest/ContentSection.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class ContentManifest;
class TextNode;

struct FontDefinition {
    std::string File;
    int32_t Size = 0;
    int32_t Ascent = 0;
};

class FontsSection final : public ContentSection {
public:
    static constexpr int32_t DefaultSheetSize = 512;

    int32_t SheetSize = DefaultSheetSize;
    // Font name -> definition, in the order the section lists them.
    OrderedMap<std::string, FontDefinition> Fonts;

    // ContentError naming the location for a font without a File or without
    // a whole-number Size of at least 1 (Ascent defaults to Size), a font
    // listed twice, or a SheetSize that is not a power of two from 16 up.
    static std::unique_ptr<FontsSection> FromNode(const TextNode& node);
    // The manifest's loaded section, else the section read from the
    // manifest's text, else an empty one (no fonts).
    static std::shared_ptr<const FontsSection> Of(const ContentManifest& manifest);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor

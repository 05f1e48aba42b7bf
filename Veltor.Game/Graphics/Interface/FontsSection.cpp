/*
 * Reads the font list and sheet size from a manifest node, and finds the section that belongs to a
 * manifest. Of prefers the section the manifest has loaded and falls back to parsing its text
 * through FromNode, which the type description also registers as the node constructor. A bad value
 * ends in a ContentError with the entry's location, so no half-read section is returned.
 */
#include "Veltor.Game/Graphics/Interface/FontsSection.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// The first entry with the key wins; null when there is none.
const TextEntry* FontsSectionChild(const TextNode& node, std::string_view key) {
    for (const TextEntry& entry : node.Children())
        if (entry.Key().View() == key) return &entry;
    return nullptr;
}

// The bound is inclusive, and it is tested only after the parse succeeded.
int32_t WholeNumber(const TextEntry& entry, std::string_view what, int32_t least) {
    int32_t value = 0;
    if (!InvariantText::TryParseInt32(entry.Node().Value().View(), value) || value < least)
        throw ContentError(
            fmt::format("{}: {} must be a whole number of at least {}.", entry.Location().ToString(), what, least));
    return value;
}

} // namespace

std::unique_ptr<FontsSection> FontsSection::FromNode(const TextNode& node) {
    auto section = std::make_unique<FontsSection>();
    if (const TextEntry* size = FontsSectionChild(node, "SheetSize")) {
        section->SheetSize = WholeNumber(*size, "The font sheet size", 16);
        // A power of two has one bit set, so it shares none with the number below it: 512 & 511 is
        // 0, while 48 & 47 is 32. Zero would pass this test too; the minimum of 16 above keeps it
        // out.
        if ((section->SheetSize & (section->SheetSize - 1)) != 0)
            throw ContentError(fmt::format("{}: the font sheet size {} is not a power of two.",
                                           size->Location().ToString(), section->SheetSize));
    }
    if (const TextEntry* fonts = FontsSectionChild(node, "Fonts")) {
        for (const TextEntry& font : fonts->Node().Children()) {
            std::string name(font.Key().View());
            FontDefinition definition;
            const TextEntry* file = FontsSectionChild(font.Node(), "File");
            if (file == nullptr || file->Node().Value().View().empty())
                throw ContentError(fmt::format("{}: the font '{}' names no File.", font.Location().ToString(), name));
            definition.File = std::string(file->Node().Value().View());
            const TextEntry* size = FontsSectionChild(font.Node(), "Size");
            if (size == nullptr)
                throw ContentError(fmt::format("{}: the font '{}' has no Size.", font.Location().ToString(), name));
            definition.Size = WholeNumber(*size, fmt::format("The size of the font '{}'", name), 1);
            const TextEntry* ascent = FontsSectionChild(font.Node(), "Ascent");
            // Falling back to Size makes the top offset 0; with Size 14 and Ascent 12 it is 2.
            definition.Ascent = ascent != nullptr
                                    ? WholeNumber(*ascent, fmt::format("The ascent of the font '{}'", name), 0)
                                    : definition.Size;
            // Checked after the entry is read, so a second listing with a bad value reports that
            // value first.
            if (section->Fonts.Contains(name))
                throw ContentError(fmt::format("{}: the font '{}' is listed twice.", font.Location().ToString(), name));
            section->Fonts.Add(name, std::move(definition));
        }
    }
    return section;
}

std::shared_ptr<const FontsSection> FontsSection::Of(const ContentManifest& manifest) {
    // The aliasing constructor with an empty owner gives a pointer that does not own the section,
    // so the loaded section must outlive the result. The two returns below hand out sections that
    // the result owns.
    if (FontsSection* loaded = manifest.Get<FontsSection>())
        return std::shared_ptr<const FontsSection>(std::shared_ptr<const FontsSection>(), loaded);
    if (const TextNode* node = manifest.TopLevel().Find(StaticType().Name())) return FromNode(*node);
    return std::make_shared<FontsSection>();
}

const TypeInfo& FontsSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FontsSection>("FontsSection")
                                      .Base<ContentSection>()
                                      .NodeConstructor(&FontsSection::FromNode);
    return info;
}

} // namespace Veltor

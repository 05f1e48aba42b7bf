#pragma once

// Every named palette of a world as one row of one palette texture (256
// texels wide, Rows high), so a sprite picks its palette by row alone, and
// a second texture (2 texels wide) of per-palette shader parameters: two
// weights and a colour. Row 0 is never assigned and stays zero; Rows is a
// power of two above every assigned row. Modifiable palettes have a working
// copy that palette modifiers rewrite every frame, starting again from the
// base palette each time. Game thread only.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class EditablePalette;
class PaletteModifier;
class PaletteView;
class TextureApi;

class PaletteBank {
public:
    // Makes both textures through the current renderer's graphics context
    // (NullReferenceError without one).
    PaletteBank();
    PaletteBank(const PaletteBank&) = delete;
    PaletteBank& operator=(const PaletteBank&) = delete;

    const std::shared_ptr<TextureApi>& ColourTexture() const noexcept { return colourTexture_; }
    const std::shared_ptr<TextureApi>& ParamTexture() const noexcept { return paramTexture_; }
    int32_t Rows() const noexcept { return rows_; }
    void SetRows(int32_t rows) noexcept { rows_ = rows; }

    bool Contains(std::string_view name) const;
    // A modifiable palette as a read-only view of its working copy, else the
    // base palette; KeyNotFoundError naming an unknown palette.
    std::shared_ptr<const PaletteView> GetPalette(std::string_view name) const;
    int32_t GetPaletteIndex(std::string_view name) const;
    // Registers the palette object itself in the next row; ArgumentError
    // naming a name already registered. A modifiable palette's row is filled
    // at the next CommitAll or ApplyModifiers; textures are not uploaded.
    void AddPalette(const std::string& name, std::shared_ptr<const PaletteView> palette, bool modifiable);
    // Replaces a palette by a copy of the given one and uploads.
    void ReplacePalette(std::string_view name, const PaletteView& palette);
    void SetParameters(std::string_view name, float red, float green, float blue, float weightA, float weightB);
    // Either weight is not 0.
    bool HasParameters(std::string_view name) const;

    void CommitAll();
    void CopyToBuffer(int32_t row, const PaletteView& palette);
    void CopyEditablePalettes();
    void Upload();
    // Each modifier rewrites the working copies; they are uploaded and then
    // reset to their base palettes.
    void ApplyModifiers(std::span<PaletteModifier* const> modifiers);

    std::span<const uint8_t> ColourBuffer() const noexcept { return colourBuffer_; }
    std::span<const float> ParamBuffer() const noexcept { return paramBuffer_; }

    void Dispose();

private:
    int32_t RowOf(std::string_view name) const;

    std::shared_ptr<TextureApi> colourTexture_;
    std::shared_ptr<TextureApi> paramTexture_;
    OrderedMap<std::string, std::shared_ptr<const PaletteView>> palettes_;
    OrderedMap<std::string, std::shared_ptr<EditablePalette>> editablePalettes_;
    OrderedMap<std::string, int32_t> indices_;
    std::vector<uint8_t> colourBuffer_;
    std::vector<float> paramBuffer_;
    int32_t rows_ = 0;
};

} // namespace Veltor

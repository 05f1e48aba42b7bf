#pragma once

// What the world presenter needs of its world's palette bank: the named
// palettes of a world as rows of one palette texture. The batch renderer's
// palette bank provides it; palettes and references pass through here as
// the renderer's own types, which this interface never looks into.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class PaletteModifier;
class PaletteReference;
class PaletteView;
class TextureApi;

class WorldPaletteBank {
public:
    virtual ~WorldPaletteBank() = default;

    virtual bool Contains(std::string_view name) const = 0;
    // The palette texture's row count.
    virtual int32_t Rows() const = 0;
    // The palette texture itself, for drawing outside the batch renderer;
    // none where the bank has no texture.
    virtual std::shared_ptr<TextureApi> ColourTexture() const { return nullptr; }
    virtual void AddPalette(const std::string& name, std::shared_ptr<const PaletteView> palette, bool modifiable) = 0;
    virtual void ReplacePalette(std::string_view name, const std::shared_ptr<const PaletteView>& palette) = 0;
    virtual void SetParameters(std::string_view name, float red, float green, float blue, float weightA,
                               float weightB) = 0;
    // A new reference to the named palette: its name, row and palette.
    virtual std::shared_ptr<PaletteReference> NewReference(std::string_view name) = 0;
    // Points a reference at the palette now held under its name.
    virtual void Repoint(PaletteReference& reference) = 0;
    virtual void Dispose() = 0;
    // Once per rendered frame: the modifiers rewrite the modifiable
    // palettes, and the bank is bound for drawing. Nothing by default.
    virtual void Refresh(std::span<PaletteModifier* const>) {}

protected:
    WorldPaletteBank() = default;
    WorldPaletteBank(const WorldPaletteBank&) = default;
    WorldPaletteBank& operator=(const WorldPaletteBank&) = default;
};

} // namespace Veltor

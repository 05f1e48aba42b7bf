#pragma once

// The world presenter's palette bank on the batch renderer's: a palette bank
// of its own, with the renderer's palettes and references as they are.

#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"
#include "Veltor.Game/Presentation/WorldPaletteBank.h"

namespace Veltor {

class RendererPaletteBank final : public WorldPaletteBank {
public:
    RendererPaletteBank() = default;

    PaletteBank& Bank() noexcept { return bank_; }

    bool Contains(std::string_view name) const override { return bank_.Contains(name); }
    int32_t Rows() const override { return bank_.Rows(); }
    std::shared_ptr<TextureApi> ColourTexture() const override { return bank_.ColourTexture(); }
    void AddPalette(const std::string& name, std::shared_ptr<const PaletteView> palette, bool modifiable) override;
    // ArgumentNullError for no palette.
    void ReplacePalette(std::string_view name, const std::shared_ptr<const PaletteView>& palette) override;
    void SetParameters(std::string_view name, float red, float green, float blue, float weightA,
                       float weightB) override;
    // KeyNotFoundError naming an unknown palette.
    std::shared_ptr<PaletteReference> NewReference(std::string_view name) override;
    void Repoint(PaletteReference& reference) override;
    void Dispose() override { bank_.Dispose(); }
    // Applies the modifiers, then binds the bank to the batch renderer in
    // the static slot, when there is one.
    void Refresh(std::span<PaletteModifier* const> modifiers) override;

private:
    PaletteBank bank_;
};

} // namespace Veltor

/*
 * Forwards the world presenter's palette operations to the one bank held in bank_ and hands that
 * bank to the batch renderer. A name leads to a palette throughout: NewReference looks up index
 * and palette by it, and Repoint gives an existing reference the palette now found under its name.
 */
#include "Veltor.Game/Presentation/RendererPaletteBank.h"

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

void RendererPaletteBank::AddPalette(const std::string& name, std::shared_ptr<const PaletteView> palette,
                                     bool modifiable) {
    bank_.AddPalette(name, std::move(palette), modifiable);
}

void RendererPaletteBank::ReplacePalette(std::string_view name, const std::shared_ptr<const PaletteView>& palette) {
    // The bank is given the palette itself, so a null pointer has to be stopped before it is
    // dereferenced.
    if (palette == nullptr) throw ArgumentNullError("palette");
    bank_.ReplacePalette(name, *palette);
}

void RendererPaletteBank::SetParameters(std::string_view name, float red, float green, float blue, float weightA,
                                        float weightB) {
    bank_.SetParameters(name, red, green, blue, weightA, weightB);
}

std::shared_ptr<PaletteReference> RendererPaletteBank::NewReference(std::string_view name) {
    return std::make_shared<PaletteReference>(std::string(name), bank_.GetPaletteIndex(name), bank_.GetPalette(name),
                                              bank_);
}

void RendererPaletteBank::Repoint(PaletteReference& reference) {
    reference.SetPalette(bank_.GetPalette(reference.Name()));
}

void RendererPaletteBank::Refresh(std::span<PaletteModifier* const> modifiers) {
    bank_.ApplyModifiers(modifiers);
    // The modifiers come first so that the renderer is given the bank with their changes applied.
    if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current()) renderer->SetPalette(bank_);
}

} // namespace Veltor

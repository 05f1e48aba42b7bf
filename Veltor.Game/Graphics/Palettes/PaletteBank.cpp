/*
 * Collects colours and parameters in two memory buffers, one row per registered name, and sends
 * both whole to the textures in Upload. AddPalette assigns the row and grows the buffers. What
 * AddPalette and SetParameters write reaches the textures only at a later upload, through
 * CommitAll, ApplyModifiers or ReplacePalette. A modifiable name is in two maps: its base colours
 * in palettes_ and the working copy, which fills its row, in editablePalettes_.
 */
#include "Veltor.Game/Graphics/Palettes/PaletteBank.h"

#include "Veltor.Game/Graphics/Palettes/EditablePalette.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/PaletteModifier.h"
#include "Veltor.Game/Graphics/Palettes/PaletteOps.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Platform/GraphicsApi.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// Two texels of four floats: the weights start the first, the colour starts the second, and the
// other three floats stay 0.
constexpr int32_t ParamsPerRow = 8;

[[noreturn]] void ThrowUnknown(std::string_view name) {
    throw KeyNotFoundError(fmt::format("The palette bank has no palette '{}'.", name));
}

} // namespace

PaletteBank::PaletteBank() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) throw NullReferenceError("A palette bank needs a renderer to make its textures.");
    colourTexture_ = renderer->Context().CreateTexture();
    paramTexture_ = renderer->Context().CreateTexture();
}

bool PaletteBank::Contains(std::string_view name) const {
    return editablePalettes_.Contains(name) || palettes_.Contains(name);
}

std::shared_ptr<const PaletteView> PaletteBank::GetPalette(std::string_view name) const {
    // Looked up first because a modifiable name is in palettes_ too, where only its base colours
    // are found.
    if (const auto* editable = editablePalettes_.Find(name)) return PaletteOps::AsReadOnly(*editable);
    if (const auto* palette = palettes_.Find(name)) return *palette;
    ThrowUnknown(name);
}

int32_t PaletteBank::RowOf(std::string_view name) const {
    const int32_t* row = indices_.Find(name);
    if (row == nullptr) ThrowUnknown(name);
    return *row;
}

int32_t PaletteBank::GetPaletteIndex(std::string_view name) const { return RowOf(name); }

void PaletteBank::AddPalette(const std::string& name, std::shared_ptr<const PaletteView> palette, bool modifiable) {
    if (palette == nullptr) throw NullReferenceError(fmt::format("The palette '{}' is missing.", name));
    if (palettes_.Contains(name) || editablePalettes_.Contains(name))
        throw ArgumentError(fmt::format("The palette bank already has a palette '{}'.", name), "name");
    // palettes_ also holds the modifiable names and nothing is ever removed, so the count plus one
    // is a free row; the first palette gets row 1.
    int32_t row = static_cast<int32_t>(palettes_.Count()) + 1;
    indices_.Add(name, row);
    palettes_.Add(name, palette);
    if (row >= rows_) {
        // The smallest power of two above the row: each step smears the
        // bits the step before has set, so every bit below the highest ends
        // up set (one pass of unrelated shifts leaves gaps, and 8 would
        // give 15 rows, which no texture takes).
        int32_t smeared = row;
        // Row 4 (binary 100) smears to 7 and gives 8 rows, so rows 5 to 7 then fit without
        // growing.
        for (int32_t shift = 1; shift <= 8; shift *= 2) smeared |= smeared >> shift;
        rows_ = smeared + 1;
        // Resizing keeps the filled rows where they are and zeroes the new ones, so a new palette
        // starts with both weights 0.
        colourBuffer_.resize(static_cast<std::size_t>(rows_) * PaletteView::ByteCount);
        paramBuffer_.resize(static_cast<std::size_t>(rows_) * ParamsPerRow);
    }
    if (modifiable)
        editablePalettes_.Add(name, std::make_shared<EditablePalette>(*palette));
    else
        CopyToBuffer(row, *palette);
}

// The name keeps its row and parameters, so an index handed out earlier stays valid. For a
// modifiable name the base changes as well as the working copy; otherwise the next reset in
// ApplyModifiers would bring the old colours back.
void PaletteBank::ReplacePalette(std::string_view name, const PaletteView& palette) {
    if (auto* editable = editablePalettes_.Find(name)) {
        *palettes_.Find(name) = std::make_shared<FixedPalette>(palette);
        *editable = std::make_shared<EditablePalette>(palette);
        CopyToBuffer(RowOf(name), **editable);
    } else if (auto* base = palettes_.Find(name)) {
        auto copy = std::make_shared<FixedPalette>(palette);
        *base = copy;
        CopyToBuffer(RowOf(name), *copy);
    } else {
        ThrowUnknown(name);
    }
    Upload();
}

void PaletteBank::SetParameters(std::string_view name, float red, float green, float blue, float weightA,
                                float weightB) {
    // Row 3 starts at float 24.
    std::size_t at = static_cast<std::size_t>(RowOf(name)) * ParamsPerRow;
    paramBuffer_[at] = weightA;
    paramBuffer_[at + 1] = weightB;
    paramBuffer_[at + 4] = red;
    paramBuffer_[at + 5] = green;
    paramBuffer_[at + 6] = blue;
}

bool PaletteBank::HasParameters(std::string_view name) const {
    std::size_t at = static_cast<std::size_t>(RowOf(name)) * ParamsPerRow;
    return paramBuffer_[at] != 0.0f || paramBuffer_[at + 1] != 0.0f;
}

void PaletteBank::CommitAll() {
    // Working copies can change without touching the buffer, so their rows are refreshed before
    // the upload.
    CopyEditablePalettes();
    Upload();
}

void PaletteBank::CopyToBuffer(int32_t row, const PaletteView& palette) {
    palette.CopyTo(colourBuffer_, row * PaletteView::ColourCount);
}

void PaletteBank::CopyEditablePalettes() {
    for (const auto& [name, editable] : editablePalettes_) CopyToBuffer(indices_.Get(name), *editable);
}

void PaletteBank::Upload() {
    // An empty bank has no rows to give the textures.
    if (rows_ == 0) return;
    colourTexture_->SetData(colourBuffer_, PaletteView::ColourCount, rows_);
    paramTexture_->SetFloatData(paramBuffer_, 2, rows_);
}

// Modifiers run in the order given and share the working copies, so a later one sees the changes
// of those before it. Null entries are skipped.
void PaletteBank::ApplyModifiers(std::span<PaletteModifier* const> modifiers) {
    for (PaletteModifier* modifier : modifiers)
        if (modifier != nullptr) modifier->ModifyPalettes(editablePalettes_);
    CopyEditablePalettes();
    Upload();
    // Resetting comes after the upload, so the texture keeps the modified colours while the next
    // frame starts from the base and changes do not pile up. A CommitAll after this puts the base
    // colours back in the texture.
    for (const auto& [name, editable] : editablePalettes_) editable->SetFromPalette(*palettes_.Get(name));
}

void PaletteBank::Dispose() {
    colourTexture_->Dispose();
    paramTexture_->Dispose();
}

} // namespace Veltor

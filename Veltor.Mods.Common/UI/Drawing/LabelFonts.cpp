#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"

#include <fmt/format.h>

#include <map>

namespace Veltor::Common {

namespace {

const LabelFonts*& InstalledLabelFonts() {
    static const LabelFonts* installed = nullptr;
    return installed;
}

// One face per sprite font. A face only keeps its font's address, so an
// entry left by a font that is gone serves a new font at the same address
// just as well.
const LabelFace& RendererLabelFace(SpriteFont& font) {
    static std::map<SpriteFont*, SpriteLabelFace> faces;
    return faces.try_emplace(&font, font).first->second;
}

} // namespace

const LabelFace& LabelFonts::Get(std::string_view name) {
    const LabelFace* face = nullptr;
    if (const LabelFonts* table = InstalledLabelFonts()) {
        face = table->Find(name);
    } else {
        QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
        if (renderer == nullptr) throw NullReferenceError("Labels write with the renderer's fonts, and there is none.");
        if (SpriteFont* font = renderer->Font(name)) face = &RendererLabelFace(*font);
    }
    if (face == nullptr) throw KeyNotFoundError(fmt::format("The font table has no font '{}' for a label.", name));
    return *face;
}

bool LabelFonts::HasFonts() {
    if (InstalledLabelFonts() != nullptr) return true;
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    return renderer != nullptr && !renderer->Fonts().Empty();
}

void LabelFonts::Install(const LabelFonts* table) noexcept { InstalledLabelFonts() = table; }

} // namespace Veltor::Common

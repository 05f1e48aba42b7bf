/*
 * Asks the current batch renderer for the font on each call and keeps nothing between calls, so
 * callers get null only when there is no renderer.
 */
#include "Veltor.Mods.Common/DrawItems/RendererFont.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

SpriteFont* FindRendererFont(std::string_view name) {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) return nullptr;
    SpriteFont* font = renderer->Font(name);
    if (font == nullptr) throw KeyNotFoundError(fmt::format("The renderer has no font '{}'.", name));
    return font;
}

} // namespace Veltor::Common

/*
 * Sends the mode values to the world batch while the dirty flag is set, which it is from
 * construction, so the first call delivers the defaults.
 */
#include "Veltor.Game/Graphics/Rendering/WorldRenderModeSettings.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteBatch.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"

namespace Veltor {

void WorldRenderModeSettings::Apply() {
    if (!dirty_) return;
    WorldDrawView::Renderer().WorldBatch().SetModeParameters(enabled_, first_, second_);
    // Cleared last, so a throw above leaves the change pending.
    dirty_ = false;
}

} // namespace Veltor

/*
 * Hands the mode's values to the world sprite batch only while the dirty flag is set, clearing it
 * after the call so that a throw leaves them pending.
 */
#include "Veltor.Game/Graphics/WorldRenderModeSettings.h"

#include "Veltor.Game/Graphics/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/SpriteBatch.h"
#include "Veltor.Game/Graphics/WorldDrawView.h"

namespace Veltor {

void WorldRenderModeSettings::Apply() {
    if (!dirty_) return;
    WorldDrawView::Renderer().WorldBatch().SetModeParameters(enabled_, first_, second_);
    dirty_ = false;
}

} // namespace Veltor

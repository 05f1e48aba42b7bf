/*
 * Looks up the current batch renderer afresh on each call, and throws instead of returning a
 * reference when there is none.
 */
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

QuadBatchRenderer& WorldDrawView::Renderer() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) throw NullReferenceError("No batch renderer is installed to draw the world with.");
    return *renderer;
}

} // namespace Veltor

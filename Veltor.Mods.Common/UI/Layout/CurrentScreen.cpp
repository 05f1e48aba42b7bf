/*
 * Pairs the renderer's window size with the display geometry asked for with that same size, so
 * both halves of one reading belong together; a resize shows only in a new reading.
 */
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"

#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

CurrentScreen CurrentScreen::Read() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr)
        throw NullReferenceError("The screen's layout needs the renderer's window, and there is none.");
    const Int2Pair size = renderer->WindowPixelSize();
    return {size, DisplayState::Current(size)};
}

} // namespace Veltor::Common

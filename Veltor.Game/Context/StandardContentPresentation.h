#pragma once

// The presentation the engine gives its content: the renderer's fonts and
// depth section, the static graphics cache and the content's graphics
// object (cursors, interface images) through ContentGraphicsSource, and the
// installed sound player reading the content's sounds.

#include "Veltor.Game/Context/GraphicsContentPresentation.h"

#include <memory>

namespace Veltor {

class GraphicsSettings;

// `settings` must outlive the presentation.
std::shared_ptr<GraphicsContentPresentation> MakeStandardContentPresentation(const GraphicsSettings& settings);
// The same over the graphics section of the user settings current when the
// content's graphics are loaded (CurrentSettings()).
std::shared_ptr<GraphicsContentPresentation> MakeStandardContentPresentation();

} // namespace Veltor

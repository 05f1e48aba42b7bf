#pragma once

// The font of the installed batch renderer's table that an overlay writes
// with, by name.

#include <string_view>

namespace Veltor {
class SpriteFont;
}

namespace Veltor::Common {

// Null when no renderer is installed (a headless world draws no text);
// KeyNotFoundError naming the font when the renderer has none of that name.
SpriteFont* FindRendererFont(std::string_view name);

} // namespace Veltor::Common

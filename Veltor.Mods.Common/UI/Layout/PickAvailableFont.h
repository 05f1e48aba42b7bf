#pragma once

#include <string_view>

namespace Veltor::Common {

// The preferred font name when the font table holds a font of that name,
// else the fallback (which is not checked). NullReferenceError without a
// font table or renderer.
std::string_view PickAvailableFont(std::string_view preferred, std::string_view fallback);

} // namespace Veltor::Common

#pragma once

// Word wrap to a pixel width measured with a font. A text that fits comes
// back as it is. Otherwise each line (split at line feeds) that is too wide
// breaks at the last space whose text before it fits, and the rest becomes
// the next line, which is wrapped in turn. A first word that does not fit
// stays on its line, wider than the width.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class TextFace;

inline constexpr std::string_view WrappedLineJoin = "\n";

std::string WrapTextToWidth(std::string_view text, int32_t width, const TextFace& font);

} // namespace Veltor::Common

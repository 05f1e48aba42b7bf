#pragma once

// Texts compared ignoring case are compared in one fixed form, the same on
// every system and in every locale: Unicode's simple case folding, code
// point by code point (one code point for one, so "\u00DF" stays as it is).

#include <string>
#include <string_view>

namespace Veltor {

// The text folded; ill-formed bytes are kept as they are (Utf8Text.cpp).
std::string FoldCaseInvariant(std::string_view text);

} // namespace Veltor

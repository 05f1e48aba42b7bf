#pragma once

// File-name templates of sprite sequences: a name with one number put in,
// such as "tank{0:D2}.shp" for "tank07.shp". Only "{0}", "{0:Dn}" (the
// number zero-padded to n digits, n from 1 to 32) and the escapes "{{" and
// "}}" are understood; content text never reaches a general formatter.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Tesk {

// FormatError naming the template and the position of anything else.
std::string FormatSequenceNameTemplate(std::string_view text, int32_t number);

} // namespace Veltor::Tesk

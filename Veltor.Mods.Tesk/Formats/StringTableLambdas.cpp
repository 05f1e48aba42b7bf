/*
 * Measures text in UTF-16 units, not bytes: "é" counts one, not two.
 */
#include "Veltor.Mods.Tesk/Formats/StringTableLambdas.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor::Tesk {

int32_t StringTableLambdas::LengthOf(std::string_view text) noexcept { return static_cast<int32_t>(Utf16Length(text)); }

} // namespace Veltor::Tesk

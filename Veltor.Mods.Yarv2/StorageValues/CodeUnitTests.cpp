#include "Veltor.Mods.Yarv2/StorageValues/CodeUnitTests.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor::Yarv2 {

bool IsControlOrLineBreak(char32_t c) noexcept { return IsControlCodePoint(c) || c == 0x2028 || c == 0x2029; }

bool IsLowerHexDigit(char32_t c) noexcept { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

} // namespace Veltor::Yarv2

#pragma once

// Random globally unique identifiers (version 4 of RFC 4122) in their usual
// text form: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12.

#include <string>

namespace Veltor {

// 122 random bits from the system's cryptographic generator (identifiers
// must not repeat between installations). CryptographicError when the
// generator fails.
std::string NewRandomGuidText();

} // namespace Veltor

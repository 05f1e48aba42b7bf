/*
 * Prints the sixteen elements in storage order, with semicolons between rows.
 */
#include "Veltor.Game/Primitives/Int4x4.h"

#include <charconv>

namespace Veltor {

std::string Int4x4::ToString() const {
    std::string text;
    text.reserve(16 * 12 + 32);
    text += '[';
    char digits[16];
    for (std::size_t i = 0; i < M.size(); ++i) {
        if (i != 0) text += i % 4 == 0 ? "; " : ", ";
        // The longest value, -2147483648, takes 11 characters, so digits has room.
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, M[i]);
        text.append(digits, end);
    }
    text += ']';
    return text;
}

} // namespace Veltor

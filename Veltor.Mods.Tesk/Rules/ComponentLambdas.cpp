/*
 * Holds the character filter and the name folding behind the text clean-ups, each a pure function
 * of its argument.
 */
#include "Veltor.Mods.Tesk/Rules/ComponentLambdas.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/AsciiChars.h"

namespace Veltor::Tesk {

bool ComponentLambdas::IsNotWhiteSpace(char c) noexcept { return !IsNumberWhiteSpace(c); }

std::string ComponentLambdas::KeepNonWhiteSpace(std::string_view text) {
    std::string kept;
    // The result is never longer than the input, so one reservation is enough.
    kept.reserve(text.size());
    for (char c : text)
        if (IsNotWhiteSpace(c)) kept.push_back(c);
    return kept;
}

std::string ComponentLambdas::UnitTypeKey(std::string_view name) { return AsciiLowerCase(name); }

} // namespace Veltor::Tesk

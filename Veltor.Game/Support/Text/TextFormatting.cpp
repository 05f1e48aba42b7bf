#include "Veltor.Game/Support/Text/TextFormatting.h"

#include "Veltor.Game/Support/Errors.h"

#include <locale>

namespace Veltor {

namespace {

[[noreturn]] void ThrowBadFormat(std::string_view format, const fmt::format_error& error) {
    throw FormatError(fmt::format("The format text '{}' cannot be filled: {}", format, error.what()));
}

} // namespace

std::string JoinWithSeparator(std::string_view a, std::string_view b) {
    std::string joined;
    joined.reserve(a.size() + JoinedKeySeparator.size() + b.size());
    joined.append(a).append(JoinedKeySeparator).append(b);
    return joined;
}

std::string VFormatInvariant(std::string_view format, fmt::format_args arguments) {
    try {
        // fmt reads the global locale for "{:L}" unless given one.
        return fmt::vformat(std::locale::classic(), format, arguments);
    } catch (const fmt::format_error& error) {
        ThrowBadFormat(format, error);
    }
}

std::string VFormatWithCulture(std::string_view format, fmt::format_args arguments) {
    try {
        return fmt::vformat(std::locale(), format, arguments);
    } catch (const fmt::format_error& error) {
        ThrowBadFormat(format, error);
    }
}

} // namespace Veltor

#include "Veltor.Game/Support/Text/TextFormatting.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cstdint>
#include <locale>

namespace Veltor {

namespace {

[[noreturn]] void ThrowBadFormat(std::string_view format, const fmt::format_error& error) {
    throw FormatError(fmt::format("The format text '{}' cannot be filled: {}", format, error.what()));
}

// Whether a field of the format text asks for a width or precision past the
// limit: the fields' specifications are read for runs of digits, which only
// a width, a precision or a fill digit makes.
bool AsksForOversizedField(std::string_view format) {
    int32_t depth = 0;
    bool inSpecification = false;
    int64_t run = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (depth == 0) {
            // "{{" and "}}" stand for the braces themselves.
            if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
                ++i;
            } else if (c == '{') {
                depth = 1;
                inSpecification = false;
            }
            continue;
        }
        if (c >= '0' && c <= '9' && inSpecification && depth == 1) {
            run = std::min<int64_t>(run * 10 + (c - '0'), int64_t{MaximumFieldSize} + 1);
            if (run > MaximumFieldSize) return true;
            continue;
        }
        run = 0;
        if (c == ':' && depth == 1)
            inSpecification = true;
        else if (c == '{')
            ++depth;
        else if (c == '}')
            --depth;
    }
    return false;
}

void RefuseOversizedFields(std::string_view format) {
    if (AsksForOversizedField(format))
        throw FormatError(fmt::format("The format text '{}' cannot be filled: a field may be at most {} characters "
                                      "wide and have at most {} digits of precision.",
                                      format, MaximumFieldSize, MaximumFieldSize));
}

} // namespace

std::string JoinWithSeparator(std::string_view a, std::string_view b) {
    std::string joined;
    joined.reserve(a.size() + JoinedKeySeparator.size() + b.size());
    joined.append(a).append(JoinedKeySeparator).append(b);
    return joined;
}

std::string VFormatInvariant(std::string_view format, fmt::format_args arguments) {
    RefuseOversizedFields(format);
    try {
        // fmt reads the global locale for "{:L}" unless given one.
        return fmt::vformat(std::locale::classic(), format, arguments);
    } catch (const fmt::format_error& error) {
        ThrowBadFormat(format, error);
    }
}

std::string VFormatWithCulture(std::string_view format, fmt::format_args arguments) {
    RefuseOversizedFields(format);
    try {
        return fmt::vformat(std::locale(), format, arguments);
    } catch (const fmt::format_error& error) {
        ThrowBadFormat(format, error);
    }
}

} // namespace Veltor

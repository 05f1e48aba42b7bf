/*
 * Checks a locale tag and rebuilds it in canonical spelling in one pass from left to right. The
 * name is cut at the dashes and pieces of a bad length or character are refused; then each stage
 * takes the pieces that fit it, so an absent optional part leaves its piece to the next stage.
 * LookupLocaleName runs the same pass and turns a refusal into an ArgumentError.
 */
#include "Veltor.Game/Support/Text/LocaleName.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/AsciiChars.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor {

namespace {

bool IsLetter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool AllOf(std::string_view s, bool (*test)(char) noexcept) { return std::all_of(s.begin(), s.end(), test); }
bool IsAlphanumeric(char c) noexcept { return IsLetter(c) || IsAsciiDigit(c); }

std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

// Gives at least one piece, so the caller may read parts[0] even for an empty name. "en--US" gives
// "en", "" and "US", and the caller refuses the empty piece.
std::vector<std::string_view> Subtags(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dash = name.find('-', start);
        parts.push_back(name.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) return parts;
        start = dash + 1;
    }
}

} // namespace

std::optional<std::string> TryCanonicalLocaleName(std::string_view name) {
    std::vector<std::string_view> parts = Subtags(name);
    for (std::string_view part : parts)
        if (part.empty() || part.size() > 8 || !AllOf(part, &IsAlphanumeric)) return std::nullopt;

    std::size_t i = 0;
    std::string_view language = parts[i];
    // Pieces over 8 characters are already refused. A one-letter start is refused here, so a tag
    // cannot consist of a private-use part alone.
    if (!AllOf(language, &IsLetter) || language.size() == 1 || language.size() == 4) return std::nullopt;
    std::string result = Lowered(language);
    ++i;
    auto append = [&](std::string text) {
        result.push_back('-');
        result += text;
    };
    // Extended languages follow only a two- or three-letter language.
    for (int extensions = 0; extensions < 3 && language.size() <= 3 && i < parts.size() && parts[i].size() == 3 &&
                             AllOf(parts[i], &IsLetter);
         ++extensions)
        append(Lowered(parts[i++]));
    if (i < parts.size() && parts[i].size() == 4 && AllOf(parts[i], &IsLetter)) {
        std::string script = Lowered(parts[i++]);
        script[0] = Upper(script[0]);
        append(std::move(script));
    }
    if (i < parts.size() && ((parts[i].size() == 2 && AllOf(parts[i], &IsLetter)) ||
                             (parts[i].size() == 3 && AllOf(parts[i], &IsAsciiDigit)))) {
        std::string region(parts[i++]);
        for (char& c : region) c = Upper(c);
        append(std::move(region));
    }
    // A 4-character variant must start with a digit. In "en-US-Latn" the last piece therefore
    // stays for the singleton test below, which refuses it.
    while (i < parts.size() &&
           (parts[i].size() >= 5 || (parts[i].size() == 4 && IsAsciiDigit(parts[i][0])))) // variants
        append(Lowered(parts[i++]));
    while (i < parts.size()) { // extensions, then private use
        std::string_view singleton = parts[i];
        if (singleton.size() != 1) return std::nullopt;
        bool privateUse = AsciiLower(singleton[0]) == 'x';
        append(Lowered(singleton));
        ++i;
        // In an extension a one-character piece starts the next part, while after x it is one more
        // subtag: "en-u-ca-x-A" gives "en-u-ca-x-a".
        std::size_t first = i;
        while (i < parts.size() && (privateUse || parts[i].size() >= 2)) append(Lowered(parts[i++]));
        if (i == first) return std::nullopt; // a singleton needs at least one subtag
    }
    return result;
}

std::string LookupLocaleName(std::string_view name) {
    std::optional<std::string> canonical = TryCanonicalLocaleName(name);
    if (!canonical) throw ArgumentError(fmt::format("'{}' is not a valid locale name.", name), "name");
    return *canonical;
}

} // namespace Veltor

#pragma once

// The engine's locale lookup by name. Locales are named by BCP 47 language
// tags; the lookup accepts every well-formed tag (the engine ships its own
// translations, so it needs no table of the system's locales, and the
// answer does not depend on what the machine has installed) and gives its
// canonical spelling: the language and variants in lower case, the script
// in title case, the region in upper case ("EN-latn-us" -> "en-Latn-US").
//
// Well-formed: a language of 2, 3 or 5 to 8 letters; up to three extended
// languages of 3 letters; a script of 4 letters; a region of 2 letters or 3
// digits; variants of 5 to 8 letters and digits or of a digit and 3 of them;
// then extensions and a private-use part, each a single character followed
// by subtags of 2 to 8 (private use: 1 to 8) letters and digits. Subtags are
// separated by '-' and only ASCII letters and digits occur in them.

#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

// The canonical name, or nullopt when the text is not a well-formed tag.
std::optional<std::string> TryCanonicalLocaleName(std::string_view name);

// The canonical name; ArgumentError naming the text when it is not a
// well-formed tag.
std::string LookupLocaleName(std::string_view name);

} // namespace Veltor

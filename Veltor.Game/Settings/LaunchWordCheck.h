#pragma once

// Looks over the words of an application launch before they are used and
// says what would otherwise be dropped without a word: a key no part of the
// program reads (naming the known key nearest to it), and a value a user
// setting cannot take (the setting then keeps its value). Nothing is
// changed. The keys the settings read, "<Section>.<Field>" for every field
// of the six sections, are known without being listed.

#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class LaunchWordCheck {
public:
    // The keys read besides the settings'; keys ending in '.' stand for
    // every key that starts with them.
    explicit LaunchWordCheck(std::vector<std::string> knownKeys);

    // One line per word that needs one, in the words' order; a key given
    // more than once is told about once. Words that are no Key=Value pair
    // are told about as such.
    std::vector<std::string> Warnings(const std::vector<std::string>& words) const;

    // The known key nearest to the key: the fewest single-character edits,
    // letter case ignored; the first of equals. Empty without known keys.
    std::string Nearest(std::string_view key) const;

    // "<Section>.<Field>" for every field of the settings, in section order.
    static std::vector<std::string> SettingsKeys();
    // Fewest insertions, deletions and substitutions from a to b, letter
    // case ignored.
    static int32_t EditDistance(std::string_view a, std::string_view b);

private:
    bool IsKnown(std::string_view key) const;
    // Why the value does not suit the setting the key names; empty when it
    // does or the key names no setting.
    static std::string SettingProblem(std::string_view key, std::string_view value);

    std::vector<std::string> known_;
};

} // namespace Veltor

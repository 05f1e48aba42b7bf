#pragma once

// One word a program takes at launch (Key=Value), as its help text shows
// it: the key, the form of its value and one line of what it does. The
// tables of these words are where each part of the program lists the words
// it reads.

#include <span>
#include <string>
#include <string_view>

namespace Veltor {

struct LaunchWord {
    std::string_view Key;
    // The value's form: "on|off", "<path>", "<n>".
    std::string_view Value;
    std::string_view Text;
};

// One line per word, "  Key=Value  Text", the texts in one column.
std::string FormatLaunchWords(std::span<const LaunchWord> words);

} // namespace Veltor

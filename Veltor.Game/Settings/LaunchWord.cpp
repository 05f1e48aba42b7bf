/*
 * Lays out launch words as help text, measuring every word before writing any.
 */
#include "Veltor.Game/Settings/LaunchWord.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

std::string FormatLaunchWords(std::span<const LaunchWord> words) {
    std::size_t width = 0;
    // The 1 is for '='. "Mod=<path>" counts 3 + 1 + 6 = 10.
    for (const LaunchWord& word : words) width = std::max(width, word.Key.size() + 1 + word.Value.size());
    std::string text;
    for (const LaunchWord& word : words)
        text += fmt::format("  {:<{}}  {}\n", fmt::format("{}={}", word.Key, word.Value), width, word.Text);
    return text;
}

} // namespace Veltor

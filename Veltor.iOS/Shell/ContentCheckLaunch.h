#pragma once

// The veltor program's check of a legacy content folder: with a
// VerifyLegacyContent= word it reads every file the built-in catalogue
// lists for one content kind below that folder, without following links,
// and says whether the folder holds exactly that content:
//
//     veltor VerifyLegacyContent=<folder> [LegacyContentKind=1|2]
//
// The catalogue lists a content set of our own for now
// (scripts/make-storage-catalogue.py --write-set <folder> writes it out).
// One line on standard output says what was found. Exit status: 0 when the
// folder holds the content, 1 when it does not, 2 for words that do not
// serve, with one line on stderr.

#include "Veltor.Game/Settings/LaunchWord.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::iOS {

class ContentCheckLaunch {
public:
    static constexpr std::string_view ModeKey = "VerifyLegacyContent";
    static constexpr std::string_view KindKey = "LegacyContentKind";

    static std::span<const LaunchWord> LaunchWords();
    static bool IsRequested(const std::vector<std::string>& words) noexcept;
    static int32_t Run(const std::vector<std::string>& words);
};

} // namespace Veltor::iOS

#pragma once

// A headless match's result as the console shows it (what was played, who
// won in words, the ticks and the match time they make) and as a JSON
// document for scripts (Report=<file>).

#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class HeadlessMatchReport {
public:
    // "won", "lost", or "undecided at the tick limit" (and "undecided" when
    // the match ended some other way).
    static std::string_view OutcomeWord(int32_t outcome, const HeadlessMatchResult& result);
    // How the run ended, in words.
    static std::string_view EndingWord(const HeadlessMatchResult& result);
    // The ticks as game time, "m:ss" (or "h:mm:ss").
    static std::string MatchTime(const HeadlessMatchResult& result);

    // The lines the console prints after a match that took the seconds.
    static std::string Text(const HeadlessMatchResult& result, double seconds);
    // The same as one JSON object, with the counters as numbers.
    static std::string Json(const HeadlessMatchResult& result, double seconds);
};

} // namespace Veltor::Common

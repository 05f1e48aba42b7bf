#pragma once

// The veltor program's headless match: when its words hold a BotMatch=
// word (see HeadlessMatchArguments), it runs that match instead of the
// application and prints what happened. Exit status 0 after a completed
// run (an outcome or the tick limit), 1 when the match lost its
// synchronisation, 2 for words, content or a map that do not serve, and
// 128 + the signal when SIGINT or SIGTERM stopped it at the next tick (the
// result so far printed, the replay written up to that tick). Report=
// writes the result as JSON as well (HeadlessMatchReport.h).
// With Watch=on the match plays in the window instead (WatchedMatchLaunch.h).

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::iOS {

class BotMatchLaunch {
public:
    static bool IsRequested(const std::vector<std::string>& words) noexcept;
    static int32_t Run(const std::vector<std::string>& words);
};

} // namespace Veltor::iOS

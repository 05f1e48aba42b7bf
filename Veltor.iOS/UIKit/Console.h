#pragma once

// The application layer's console: one line per call on standard output.
// Tests capture the lines instead.

#include <functional>
#include <string>
#include <string_view>

namespace Veltor::iOS {

class Console {
public:
    static void WriteLine(std::string_view line);
    // A detail of the start-up: on standard output only while details are
    // shown (ConsoleDetailsShown), in the general log always.
    static void WriteDetail(std::string_view line);
    // While set, lines go to the sink and not to standard output.
    static void SetSinkForTesting(std::function<void(const std::string&)> sink);
};

} // namespace Veltor::iOS

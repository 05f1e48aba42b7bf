#pragma once

// Lua for tests of script callbacks: `log` collects one "tag(arguments)"
// text per call of a function that `recorder(tag)` makes, each argument
// shown by the test's own `name` function (defined before it runs).

#include <string_view>

namespace Veltor::Common::Testing {

inline constexpr std::string_view CallbackLogScript = R"(
    log = {}
    function recorder(tag)
        return function(...)
            local seen = {}
            for i = 1, select('#', ...) do seen[i] = name((select(i, ...))) end
            log[#log + 1] = tag .. '(' .. table.concat(seen, ',') .. ')'
        end
    end
)";

} // namespace Veltor::Common::Testing

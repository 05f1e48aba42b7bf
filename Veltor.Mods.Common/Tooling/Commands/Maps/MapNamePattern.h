#pragma once

// A regular expression (PCRE2) that selects map names: a match anywhere in
// the name counts. Matching runs under fixed match and depth limits, so a
// pattern given on the command line cannot make a run take forever.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class MapNamePattern {
public:
    static constexpr uint32_t MatchLimit = 1'000'000;
    static constexpr uint32_t DepthLimit = 10'000;

    // ArgumentError naming the pattern, the place and the reason when it
    // does not compile.
    explicit MapNamePattern(std::string_view pattern);
    ~MapNamePattern();
    MapNamePattern(const MapNamePattern&) = delete;
    MapNamePattern& operator=(const MapNamePattern&) = delete;

    // InvalidOperationError when a limit stops the match.
    bool Matches(std::string_view name) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
    std::string pattern_;
};

} // namespace Veltor::Common

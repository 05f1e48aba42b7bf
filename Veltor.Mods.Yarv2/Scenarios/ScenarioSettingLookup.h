#pragma once

// Where the scenario settings come from: a key to its text, or nullopt when
// the key is not set. The program reads them from the process environment,
// each key under one common prefix (VELTOR_SCENARIO_FLIGHTS and so on), so
// that an unattended run is switched on from outside without touching the
// player's settings. One lookup serves the four groups of one selection.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ScenarioSettingLookup {
public:
    using Source = std::function<std::optional<std::string>(std::string_view key)>;

    static constexpr std::string_view KeyPrefix = "VELTOR_SCENARIO_";

    explicit ScenarioSettingLookup(Source source);

    // The process environment: a key is read as KeyPrefix + key.
    static ScenarioSettingLookup Environment();
    // Fixed texts by key, for tools and tests.
    static ScenarioSettingLookup FromValues(std::map<std::string, std::string, std::less<>> values);

    std::optional<std::string> operator()(std::string_view key) const;

private:
    Source source_;
};

} // namespace Veltor::Yarv2

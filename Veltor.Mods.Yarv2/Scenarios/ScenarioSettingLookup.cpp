/*
 * Turns a setting key into its text through one stored function, so the settings readers work
 * alike on the process environment and on a fixed map.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingLookup.h"

#include <cstdlib>
#include <utility>

namespace Veltor::Yarv2 {

ScenarioSettingLookup::ScenarioSettingLookup(Source source) : source_(std::move(source)) {}

ScenarioSettingLookup ScenarioSettingLookup::Environment() {
    return ScenarioSettingLookup([](std::string_view key) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view need not be, so the full name is
        // built first.
        std::string name(KeyPrefix);
        name += key;
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    });
}

ScenarioSettingLookup ScenarioSettingLookup::FromValues(std::map<std::string, std::string, std::less<>> values) {
    return ScenarioSettingLookup([values = std::move(values)](std::string_view key) -> std::optional<std::string> {
        auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        return found->second;
    });
}

std::optional<std::string> ScenarioSettingLookup::operator()(std::string_view key) const {
    // Calling an empty std::function would throw, so a lookup without a source reads every key as
    // unset.
    if (!source_) return std::nullopt;
    return source_(key);
}

} // namespace Veltor::Yarv2

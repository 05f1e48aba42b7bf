#pragma once

// The key/value table built from the program's argument words. Each word of
// the form Key=Value becomes one pair (the value may be empty and may itself
// contain '='); words of any other form are ignored. A later word with the
// same key replaces the earlier value. Keys compare exactly (case-sensitive).

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class LaunchArguments {
public:
    using Entry = std::pair<std::string, std::string>;
    using const_iterator = OrderedMap<std::string, std::string>::const_iterator;

    // Arguments longer than this are refused: matching them could exhaust
    // the stack, and no real option value comes near it.
    static constexpr std::size_t MaxArgumentLength = 8192;

    LaunchArguments() = default;
    // ArgumentError when a word is longer than MaxArgumentLength.
    explicit LaunchArguments(const std::vector<std::string>& arguments);
    // The words of main()'s argv after the program name; NullReferenceError
    // when argv is missing.
    static LaunchArguments FromCommandLine(int argc, const char* const* argv);
    static LaunchArguments CreateEmpty() { return LaunchArguments(); }

    bool Contains(std::string_view key) const { return values_.Contains(key); }
    // The stored value (possibly empty), or the default when the key is absent.
    std::string GetValue(std::string_view key, std::string_view defaultValue) const;
    void Set(std::string key, std::string value) { values_.Set(std::move(key), std::move(value)); }
    LaunchArguments Clone() const;

    std::size_t Count() const noexcept { return values_.Count(); }
    // The pairs in the order their keys first appeared.
    const_iterator begin() const noexcept { return values_.begin(); }
    const_iterator end() const noexcept { return values_.end(); }

private:
    void Parse(std::string_view argument, std::size_t index);

    OrderedMap<std::string, std::string> values_;
};

} // namespace Veltor

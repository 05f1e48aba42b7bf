#pragma once

// One section of an INI-style text: its name as first written and its
// (key, value) pairs in the order they were added. Keys are case-sensitive.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class IniSection {
public:
    using Entries = OrderedMap<std::string, std::string>;

    explicit IniSection(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const noexcept { return name_; }
    // ArgumentError naming the key when it is there already.
    void Add(std::string key, std::string value);
    bool Contains(std::string_view key) const;
    std::string GetValue(std::string_view key, std::string_view defaultValue) const;

    Entries::const_iterator begin() const noexcept { return entries_.begin(); }
    Entries::const_iterator end() const noexcept { return entries_.end(); }
    std::size_t Count() const noexcept { return entries_.Count(); }

private:
    std::string name_;
    Entries entries_;
};

} // namespace Veltor::Common

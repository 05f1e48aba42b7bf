#pragma once

// A participant's registry of named entries (buildings owned, upgrades
// done): it answers whether the participant satisfies a collection of entry
// names, and tells the owner of each registered key when the key's names
// become satisfied or unsatisfied, and when the key is to be hidden or
// shown. A component of the participant's own entity implements it
// (PrerequisiteRegistry).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class EntryRegistryListener {
public:
    virtual ~EntryRegistryListener() = default;
    virtual void SwitchOn(const std::string& key) = 0;
    virtual void SwitchOff(const std::string& key) = 0;
    // Listeners that show nothing need not follow the hiding marks.
    virtual void Hidden(const std::string&) {}
    virtual void Shown(const std::string&) {}
};

class EntryRegistry {
public:
    virtual ~EntryRegistry() = default;
    // Watches the names under the key for the listener, which must stay
    // until the key is removed.
    virtual void Add(const std::string& key, const std::vector<std::string>& names, int32_t value,
                     EntryRegistryListener& listener) = 0;
    virtual void RemoveFor(const std::string& key) = 0;
    // Whether the participant satisfies the names now.
    virtual bool ForEachMatching(const std::vector<std::string>& names) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntryRegistry>("EntryRegistry");
        return info;
    }
};

} // namespace Veltor::Common

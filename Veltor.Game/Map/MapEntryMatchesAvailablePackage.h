#pragma once

// Finds the available entry of one map package: an entry matches when its
// package name is the captured one (exact) and its current record is
// Available. The name is compared first, so another package's entry never
// reads its record.

#include <string>

namespace Veltor {

class MapEntry;

class MapEntryMatchesAvailablePackage {
public:
    explicit MapEntryMatchesAvailablePackage(std::string packageName) : packageName_(std::move(packageName)) {}

    const std::string& PackageName() const noexcept { return packageName_; }

    // NullReferenceError for a null entry.
    bool operator()(const MapEntry* entry) const;
    bool operator()(const MapEntry& entry) const { return (*this)(&entry); }

private:
    std::string packageName_;
};

} // namespace Veltor

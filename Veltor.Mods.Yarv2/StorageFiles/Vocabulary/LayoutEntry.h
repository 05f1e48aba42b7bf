#pragma once

// One entry of a validated layout: its category (0 or 2), its name, the
// name it is kept under (the same name) and that it is required.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class LayoutEntry {
public:
    // In this order: ArgumentOutOfRangeError for a category other than 0
    // and 2; ValidateSafeName on both names; ArgumentError when they differ
    // and when the entry is not required.
    static std::shared_ptr<const LayoutEntry> Create(int32_t category, const std::optional<std::string>& name,
                                                     const std::optional<std::string>& targetName, bool isRequired);

    int32_t Category() const noexcept { return category_; }
    const std::string& Name() const noexcept { return name_; }
    const std::string& TargetName() const noexcept { return targetName_; }
    bool IsRequired() const noexcept { return isRequired_; }

    bool operator==(const LayoutEntry&) const = default;

private:
    LayoutEntry(int32_t category, std::string name, std::string targetName, bool isRequired)
        : category_(category), name_(std::move(name)), targetName_(std::move(targetName)), isRequired_(isRequired) {}

    int32_t category_;
    std::string name_;
    std::string targetName_;
    bool isRequired_;
};

} // namespace Veltor::Yarv2

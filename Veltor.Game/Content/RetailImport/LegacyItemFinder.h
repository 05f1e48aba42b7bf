#pragma once

// Finds the items of installed legacy content. This finder gives one item
// per candidate file at the top of the content root, in name order, whose
// identity is the hex SHA-256 of the file name and size.

#include "Veltor.Game/Content/RetailImport/LegacyItem.h"

#include <filesystem>
#include <memory>
#include <stop_token>
#include <vector>

namespace Veltor {

class FileLegacyItem final : public LegacyItem {
public:
    FileLegacyItem(std::filesystem::path path, std::string identity);
    const std::string& IdentityText() const override { return identity_; }
    const std::string& DisplayText() const override { return display_; }
    const std::filesystem::path& Path() const noexcept { return path_; }
    void Dispose() override { disposed_ = true; }
    bool IsDisposed() const noexcept { return disposed_; }

private:
    std::filesystem::path path_;
    std::string identity_;
    std::string display_;
    bool disposed_ = false;
};

class LegacyItemFinder {
public:
    using ItemList = std::vector<std::shared_ptr<LegacyItem>>;

    virtual ~LegacyItemFinder() = default;
    // The reference folder holds what the converters compare against; the
    // file finder does not need it. OperationCanceledError when cancelled;
    // the file system's errors reach the caller. A missing root has no items.
    virtual const ItemList Find(const std::filesystem::path& contentRoot, const std::filesystem::path& referenceFolder,
                                std::stop_token cancellation);
};

} // namespace Veltor

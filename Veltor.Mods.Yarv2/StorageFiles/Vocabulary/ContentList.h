#pragma once

// A set of files with the stored content behind each: files of category 4
// with one digest share one content, and well-known files of one name must
// carry the same content.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ContentEntry.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileEntryList.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ContentList {
public:
    using Contents = std::vector<std::shared_ptr<const ContentEntry>>;
    using Outcome = ValueOutcome<std::shared_ptr<const ContentList>>;

    // ArgumentNullError for absent files; ArgumentError naming "contents"
    // for absent contents or an absent item; ArgumentOutOfRangeError for a
    // negative total; ArgumentError naming "totalSize" when the contents do
    // not sum to it (OverflowError past the int64 range). Keys and limits
    // are FromEntries' business.
    static std::shared_ptr<const ContentList> Create(std::shared_ptr<const FileEntryList> files,
                                                     const std::optional<Contents>& contents, int64_t totalSize);

    // Pairs every file with its content, or answers the first mismatch.
    // Raises only for absent files, contents or items.
    static Outcome FromEntries(std::shared_ptr<const FileEntryList> files, const std::optional<Contents>& contents);
    static Outcome Fail(ResultKind kind, std::optional<ItemKind> category, std::optional<std::string> subject,
                        ResultCode code);

    const FileEntryList& Files() const noexcept { return *files_; }
    const Contents& ContentEntries() const noexcept { return contents_; }
    int64_t TotalSize() const noexcept { return totalSize_; }

    bool operator==(const ContentList& other) const noexcept;

private:
    ContentList(std::shared_ptr<const FileEntryList> files, Contents contents, int64_t totalSize)
        : files_(std::move(files)), contents_(std::move(contents)), totalSize_(totalSize) {}

    std::shared_ptr<const FileEntryList> files_;
    Contents contents_;
    int64_t totalSize_;
};

} // namespace Veltor::Yarv2

#pragma once

// A source item owned together with the name, size and SHA-256 digest it
// must have. Reading opens a fresh stream of the item; Dispose gives the
// item back, after which reading is an ObjectDisposedError.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/SourceItem.h"

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class ExpectedContent : public Disposable {
public:
    // First failure wins: ArgumentNullError for an absent item;
    // ValidateSafeName on the name (absence refused);
    // ArgumentOutOfRangeError naming "size" when negative or not the item's
    // own size; ArgumentError naming "digest" unless 64 lower-case
    // hexadecimal digits. The item is moved from only on success.
    static std::shared_ptr<ExpectedContent> Create(const std::optional<std::string>& name, int64_t size,
                                                   const std::optional<std::string>& digest,
                                                   std::unique_ptr<SourceItem>&& item);

    ~ExpectedContent() override;
    ExpectedContent(const ExpectedContent&) = delete;
    ExpectedContent& operator=(const ExpectedContent&) = delete;

    const std::string& Name() const noexcept { return name_; }
    int64_t Size() const noexcept { return size_; }
    const std::string& Digest() const noexcept { return digest_; }

    std::unique_ptr<Stream> OpenRead();
    std::unique_ptr<Stream> OpenReadStream() { return OpenRead(); }
    void Dispose() override;

private:
    ExpectedContent(std::string name, int64_t size, std::string digest, std::shared_ptr<SourceItem> item)
        : name_(std::move(name)), size_(size), digest_(std::move(digest)), item_(std::move(item)) {}

    const std::string name_;
    const int64_t size_;
    const std::string digest_;
    mutable std::mutex mutex_;
    // Shared only with a read in progress, so a Dispose from another
    // thread never pulls the item from under an OpenRead.
    std::shared_ptr<SourceItem> item_;
};

} // namespace Veltor::Yarv2

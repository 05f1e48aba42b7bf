#pragma once

// A file found inside a stored archive, as a probed location hands it on:
// a window of the stored file's shared stream with the size and digest the
// probe measured. Every read is checked against them again, so content
// that changed after the probe is refused rather than used.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/SourceItem.h"

#include "Veltor.Game/Support/Streams/SharedStreamCore.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Veltor::Yarv2 {

class ArchiveEntryItem final : public SourceItem {
public:
    // Takes a reference on the stream of its own. ArgumentNullError without
    // a stream.
    ArchiveEntryItem(std::shared_ptr<SharedStreamCore> core, int64_t offset, int64_t size, std::string digest);
    ~ArchiveEntryItem() override;
    ArchiveEntryItem(const ArchiveEntryItem&) = delete;
    ArchiveEntryItem& operator=(const ArchiveEntryItem&) = delete;

    int64_t Size() const override { return size_; }
    // A verifying stream of the window; ObjectDisposedError once disposed.
    std::unique_ptr<Stream> OpenRead() override;
    void Dispose() override;

private:
    std::mutex mutex_;
    std::shared_ptr<SharedStreamCore> core_;
    const int64_t offset_;
    const int64_t size_;
    const std::string digest_;
};

} // namespace Veltor::Yarv2

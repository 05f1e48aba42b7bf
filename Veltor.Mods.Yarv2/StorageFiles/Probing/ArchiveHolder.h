#pragma once

// One archive a probe opened, with where its bytes lie in the shared stream
// of the stored file it came from (nested archives lie inside their
// parent's bytes). Disposing the holder disposes the archive; contents
// handed out of it read the shared stream and do not need the archive.

#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndex.h"

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Streams/SharedStreamCore.h"

#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class ArchiveHolder : public Disposable {
public:
    // ArgumentNullError without an archive or a stream.
    ArchiveHolder(std::shared_ptr<Common::ArchiveIndex> archive, std::shared_ptr<SharedStreamCore> core, int64_t offset,
                  int64_t length);
    ~ArchiveHolder() override;
    ArchiveHolder(const ArchiveHolder&) = delete;
    ArchiveHolder& operator=(const ArchiveHolder&) = delete;

    // ObjectDisposedError once disposed.
    Common::ArchiveIndex& Archive() const;
    const std::shared_ptr<SharedStreamCore>& Core() const noexcept { return core_; }
    int64_t Offset() const noexcept { return offset_; }
    int64_t Length() const noexcept { return length_; }
    // Where the entry's bytes start in the shared stream; InvalidDataError
    // for an entry that does not lie wholly inside the archive.
    int64_t EntryOffset(const Common::ArchiveIndexEntry& entry) const;

    // Puts another reading of the same bytes in place of the archive (the
    // old one is disposed).
    void Replace(std::shared_ptr<Common::ArchiveIndex> archive);
    void Dispose() override;

private:
    std::shared_ptr<Common::ArchiveIndex> archive_;
    std::shared_ptr<SharedStreamCore> core_;
    int64_t offset_;
    int64_t length_;
};

} // namespace Veltor::Yarv2

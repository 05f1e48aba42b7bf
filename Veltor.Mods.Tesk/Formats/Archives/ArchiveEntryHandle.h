#pragma once

// One entry of an open legacy archive, to be opened when it is read: it
// shares the archive's stream slot, so it opens only while the archive is
// open, and only while the owner's token is valid.

#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"
#include "Veltor.Mods.Tesk/Formats/Archives/OpenArchive.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

class ArchiveEntryHandle {
public:
    ArchiveEntryHandle(std::optional<std::string> name, int64_t length, int64_t offset,
                       std::shared_ptr<const OpenArchive::StreamSlot> stream, Common::AccessToken owner);

    const std::optional<std::string>& Name() const noexcept { return name_; }
    int64_t Length() const noexcept { return length_; }
    const Common::AccessToken& Owner() const noexcept { return owner_; }

    // The entry's bytes. ObjectDisposedError once the archive is disposed;
    // the owner token's check.
    std::unique_ptr<Stream> Open() const;
    // Whether both handles read one live stream; false for a null handle.
    static bool SameSource(const ArchiveEntryHandle* a, const ArchiveEntryHandle* b);
    // Whether the token is of the handle's owner (any scope); false for null.
    bool IsOwnedBy(const Common::AccessToken* token) const noexcept;

private:
    std::shared_ptr<const OpenArchive::StreamSlot> stream_;
    std::optional<std::string> name_;
    Common::AccessToken owner_;
    int64_t offset_;
    int64_t length_;
};

} // namespace Veltor::Tesk

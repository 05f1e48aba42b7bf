#pragma once

// A file below a directory root, opened one segment at a time relative to
// directory descriptors and never through a link. It keeps what proves
// later that it is still the same file at the same place: its status, the
// statuses of the directories walked through and the segments, and it
// hands out one read stream.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/HandleReadStream.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class OpenedFile {
public:
    // The size of a read stream's buffer.
    static constexpr std::size_t ReadBufferSize = 81920;

    // Takes over one use of the handle and the descriptor: ArgumentNullError
    // naming "handle", ArgumentOutOfRangeError naming "descriptor" for a
    // closed one (what was handed over is given back either way).
    OpenedFile(std::shared_ptr<SharedFileHandle> handle, std::string pathText, std::vector<std::string> segments,
               std::vector<FileStatusRecord> directoryChain, FileStatusRecord status, OwnedDescriptor descriptor,
               PlatformConstants constants);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    const std::string& PathText() const noexcept { return pathText_; }
    int64_t Size() const noexcept { return status_.Size(); }
    const FileStatusRecord& Status() const noexcept { return status_; }

    // The one read stream, over a duplicate of the descriptor.
    // ObjectDisposedError once disposed, InvalidOperationError the second
    // time, IoError when the file changed since it was opened or cannot be
    // duplicated.
    std::unique_ptr<HandleReadStream> OpenReadStream();
    // True, or IoError when the file changed, or the path no longer leads
    // through the same directories to it; ObjectDisposedError once disposed.
    bool VerifyUnchanged() const;
    // Closes the descriptor and gives the handle's use back; again does
    // nothing.
    void Dispose();

private:
    mutable std::mutex lock_;
    std::shared_ptr<SharedFileHandle> handle_;
    std::vector<std::string> segments_;
    std::vector<FileStatusRecord> directoryChain_;
    std::string pathText_;
    FileStatusRecord status_;
    PlatformConstants constants_;
    OwnedDescriptor descriptor_;
    bool streamOpened_ = false;
};

// Opens the file at the segments below the handle's directory, taking over
// one use of the handle (given back on failure). Kind 27 with code 14 for
// an empty path, a missing segment, a link, FIFO or other non-directory on
// the way and anything but a regular file at the end.
ValueOutcome<std::shared_ptr<OpenedFile>> OpenFileAt(std::shared_ptr<SharedFileHandle> handle,
                                                     std::string_view pathText,
                                                     const std::vector<std::string>& segments);

} // namespace Veltor::Yarv2

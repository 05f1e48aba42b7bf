#pragma once

// The one walk by which the file layer opens a file below a held
// directory: a fresh descriptor of the directory (only while the handle
// still names the directory it was opened on), then every segment with the
// handle's non-following flags, directories on the way and a regular file
// at the end, each checked by its status. At most two descriptors are open
// at a time, and only the file's is handed out.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/RelativeOpen.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

// The file's descriptor, with the statuses of the directories walked
// through (the held one first) and the file's; a closed owner, with both
// emptied, when any step fails.
OwnedDescriptor WalkRelativeFile(const SharedFileHandle& directory, std::span<const std::string> segments,
                                 std::vector<FileStatusRecord>& chain, FileStatusRecord& status);

// The package directories' relative open answered by the walk above: names
// are the store's relative paths, and streams read through a buffer.
class CheckedRelativeOpen final : public RelativeOpen {
public:
    bool Accept(std::string_view name) const override;
    RelativeOpenResult Open(const SharedFileHandle& directory, std::string_view name) const override;
    std::unique_ptr<Stream> StreamOf(OwnedDescriptor file) const override;

    static const CheckedRelativeOpen& Instance();
};

} // namespace Veltor::Yarv2

#pragma once

// An open package folder of the store, from which stored items are read
// back only after their length and digest are checked.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DirectoryHandleBox.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/RelativeOpen.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/VerifyingReadStream.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class BoundedSpanRecord;
class ItemRecord;

class PackageDirectory {
public:
    // Takes the box's handle over. The identifier must be a 'p' identifier
    // or absent (the format error); ArgumentNullError without a box;
    // InvalidOperationError when the box is empty.
    static std::unique_ptr<PackageDirectory> Create(DirectoryHandleBox* box, const std::optional<std::string>& id,
                                                    const RelativeOpen& opener = RelativeOpen::Plain());
    PackageDirectory(const PackageDirectory&) = delete;
    PackageDirectory& operator=(const PackageDirectory&) = delete;
    ~PackageDirectory() { Dispose(); }

    // The item's file under its relative (or expected) name, at position 0,
    // after its length was found equal to Size and its content's digest to
    // Digest. The stream checks the same again as the caller reads, over
    // the descriptor that was checked, so a file changed in between fails
    // too. ObjectDisposedError after Dispose; ArgumentNullError without an
    // item; IoError when the name cannot be opened; InvalidDataError for a
    // wrong length (before any digest) or a wrong digest. The directory
    // stays usable after an error.
    std::unique_ptr<VerifyingReadStream> OpenVerified(const ItemRecord* item);
    std::unique_ptr<VerifyingReadStream> OpenVerified(const BoundedSpanRecord* item);
    void Dispose() { TakeAndDisposeHandle(slot_); }

    const std::optional<std::string>& IdP() const noexcept { return idP_; }

private:
    PackageDirectory(std::shared_ptr<SharedFileHandle> handle, std::optional<std::string> id,
                     const RelativeOpen& opener);
    std::unique_ptr<VerifyingReadStream> OpenChecked(std::string_view name, int64_t size, const std::string& digest);

    std::atomic<std::shared_ptr<SharedFileHandle>> slot_;
    std::optional<std::string> idP_;
    const RelativeOpen* opener_;
};

} // namespace Veltor::Yarv2

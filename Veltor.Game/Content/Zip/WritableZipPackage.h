#pragma once

// A zip file kept whole in memory, read with libzip and written back to its
// file after every change. A change is made on a copy of the archive, the
// copy is written to the file (through a synced temporary file renamed over
// it, so a crash never leaves half an archive; a link at the path is
// replaced, not written through), and only then does the package read the
// new archive. When anything fails, memory and file both keep the archive
// as it was.
//
// Names are the entries' names exactly; Update replaces an entry of the
// same name. One thread at a time.

#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Content/Zip/ZipPackage.h"

#include <filesystem>
#include <functional>
#include <span>
#include <vector>

struct zip;

namespace Veltor {

class WritableZipPackage final : public ZipPackage, public WritableContentPackage {
public:
    // Loads the archive in the file, or with `createNew` starts an empty
    // one without reading the file. The name is the path; entries are opened
    // under the limits (null: those of the default resource policy).
    // FileNotFoundError for a missing file, PackageIoError code 0 for one
    // that is no archive.
    WritableZipPackage(std::filesystem::path path, bool createNew,
                       std::shared_ptr<const ZipReadLimits> limits = nullptr);

    const std::filesystem::path& Path() const noexcept { return path_; }
    // The archive as memory holds it (and, after every change, the file).
    const std::vector<uint8_t>& ArchiveBytes() const;

    // Writes the archive to the file, replacing it.
    void Commit();
    // Adds or replaces the entry, deflated, with a fixed time (the same
    // entries make the same archive); an entry that deflates beyond the
    // limits' ratio is stored as it is, so that it can be read again.
    // ArgumentError for a name the library refuses (an empty one, one with
    // a zero byte). Either change is a PackageIoError code 0 when the
    // library cannot make it, or makes an archive that it does not read
    // back with the entries it meant to write.
    void Update(std::string_view name, std::span<const uint8_t> bytes) override;
    // Removes the entry when there is one; the file is written either way.
    void Delete(std::string_view name) override;

private:
    // Adds or replaces the entry, deflated or stored as it is.
    void AddEntry(std::string_view name, std::span<const uint8_t> bytes, bool stored);

    void Change(const std::function<void(zip*)>& apply);

    std::filesystem::path path_;
};

} // namespace Veltor

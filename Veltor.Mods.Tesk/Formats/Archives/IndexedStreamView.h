#pragma once

// An open legacy archive as a content package: its named entries by name
// (compared without ASCII case), read through the archive with the token it
// was opened with. Packages inside it open only through the file system
// that made the view, under the token's read context and budget. Dispose
// disposes the archive, once; a view without its archive answers Contains
// and Contents still, and raises ObjectDisposedError for reads.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntry.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveNames.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Veltor::Tesk {

class ArchiveEntryHandle;
class OpenArchive;

class IndexedStreamView final : public ContentPackage {
public:
    // ArgumentNullError for a missing archive.
    IndexedStreamView(std::string name, std::shared_ptr<OpenArchive> archive, Common::AccessToken token,
                      ContentFileSystem* context);
    ~IndexedStreamView() override;

    std::string Name() const override { return name_; }
    std::vector<std::string> Contents() const override;
    std::vector<ArchiveEntry> Entries() const;
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    // By id, named or not.
    std::unique_ptr<ArchiveEntryHandle> OpenEntryHandle(int32_t id) const;
    bool Contains(std::string_view name) const override;
    // InvalidOperationError for another file system than the view's own;
    // null for a name it does not hold or a file no nested loader reads.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem* fileSystem) override;
    void Dispose() override;

private:
    std::shared_ptr<OpenArchive> RequireArchive() const;

    std::atomic<std::shared_ptr<OpenArchive>> archive_;
    std::unordered_map<std::string, int32_t, ArchiveNames::NameHash, ArchiveNames::NameEqual> index_;
    std::vector<std::string> names_;
    Common::AccessToken token_;
    ContentFileSystem* context_;
    std::string name_;
};

} // namespace Veltor::Tesk

#pragma once

// One catalogue, and the manifest source it came with, as the runs that
// prove stored content against it see it: the selection of one kind's
// entries, checked against that kind's fixed texts, and the verification
// runs over files opened below a directory root.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/Catalogue.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestCatalogueSource.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestHeader.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestRecord.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestRequest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/OpenedFile.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ContentLeaseHolder;
class DirectoryRoot;
class EntryHandle;

// Opens a catalogue source path below the content directory: an opened
// file, or a failed outcome.
using CatalogueFileOpener = std::function<ValueOutcome<std::shared_ptr<OpenedFile>>(std::string_view source)>;
// The opener of files below the root (DirectoryRoot::OpenFile).
CatalogueFileOpener OpenerBelow(std::shared_ptr<DirectoryRoot> root);

class CatalogueHolder {
public:
    // ArgumentNullError naming "catalogue".
    explicit CatalogueHolder(std::shared_ptr<const Catalogue> catalogue);
    // ArgumentNullError naming "source"; the catalogue is the source's.
    explicit CatalogueHolder(std::shared_ptr<const ManifestCatalogueSource> source);

    const std::shared_ptr<const Catalogue>& CatalogueOf() const noexcept { return catalogue_; }
    // None for a holder made from a catalogue alone.
    const std::shared_ptr<const ManifestCatalogueSource>& Source() const noexcept { return source_; }

    // The entries of the kind, in catalogue order, when the request is of
    // that kind, their count is the kind's and the names every manifest of
    // the kind requires are among them; false (and none) otherwise.
    bool TryGetEntriesForKind(const ManifestRequest* request, int32_t kind,
                              std::optional<std::vector<CatalogueEntry>>& entries) const;
    // What a manifest of the kind asks of this catalogue: the kind's format
    // pair and fixed texts, and the names the catalogue marks among the
    // kind's entries, in catalogue order. ArgumentOutOfRangeError naming
    // "kind" for anything but 1 and 2.
    ManifestRequest RequestForKind(int32_t kind) const;

    // Proves the content below the opener to be the manifest's: a record of
    // what was proved, or a failure (27, 14 for content or manifest that
    // does not match; the cancellation and lease results as they come). A
    // holder without a source answers (27, 14). IoError, after every file is
    // closed, when a proved file changed before the run ended.
    ValueOutcome<std::shared_ptr<const VerifiedContentRecord>>
    Run(std::shared_ptr<const ManifestRecord> record, const ManifestHeader* header, const ManifestRequest* request,
        const CatalogueFileOpener& opener, const EntryHandle* lease, const ContentLeaseHolder* leaseHolder,
        const CancellationSource* token) const;
    // The same for a kind given outright: (25, 15) for a lease that is not
    // the holder's, (25, 14) for a missing request or opener or a kind other
    // than 1 and 2.
    StorageOutcome VerifyKind(const ManifestRequest* request, const CatalogueFileOpener& opener, int32_t kind,
                              const EntryHandle* lease, const ContentLeaseHolder* leaseHolder,
                              const CancellationSource* token) const;

private:
    StorageOutcome VerifyEntries(const ManifestRequest& request, const CatalogueFileOpener& opener, int32_t kind,
                                 const EntryHandle* lease, const ContentLeaseHolder& leaseHolder,
                                 const CancellationSource* token) const;

    std::shared_ptr<const Catalogue> catalogue_;
    std::shared_ptr<const ManifestCatalogueSource> source_;
};

} // namespace Veltor::Yarv2

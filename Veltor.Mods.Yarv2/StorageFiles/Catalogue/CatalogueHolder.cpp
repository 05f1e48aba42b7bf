/*
 * Proves files on disk against the catalogue's entries for one kind. Run ties the proof to a
 * manifest record from this holder's source, VerifyKind takes the kind directly, and both pass to
 * VerifyEntries once the lease is accepted. That step selects the entries, opens and hashes each
 * file, then checks selection and files again before reporting success. Files stay open until the
 * end, and cancellation and the lease are checked between steps.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueHolder.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentLeaseHolder.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentRunSteps.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestFormat.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryRoot.h"

#include "Veltor.Game/Support/Errors.h"

#include <set>
#include <string>

namespace Veltor::Yarv2 {

namespace {

using VerifiedOutcome = ValueOutcome<std::shared_ptr<const VerifiedContentRecord>>;

// Every file a run opened, closed last opened first on every way out of the
// run, including the error a changed file raises.
struct OpenedFilesCloser {
    std::vector<std::shared_ptr<OpenedFile>> files;
    ~OpenedFilesCloser() {
        // The destructor also runs while an error unwinds, so the early returns in VerifyEntries
        // need no closing code of their own.
        for (auto it = files.rbegin(); it != files.rend(); ++it) (*it)->Dispose();
    }
};

StorageResult HolderKind25Code14() { return StorageResult::Create(ResultKind::Kind25, {}, {}, ResultCode::Code14); }

} // namespace

// The returned function shares ownership of the root, so the root lives at least as long as the
// opener and its copies.
CatalogueFileOpener OpenerBelow(std::shared_ptr<DirectoryRoot> root) {
    if (!root) throw ArgumentNullError("root");
    return [root = std::move(root)](std::string_view source) { return root->OpenFile(source); };
}

// The source stays empty here, which makes Run fail for such a holder, while VerifyKind still
// works.
CatalogueHolder::CatalogueHolder(std::shared_ptr<const Catalogue> catalogue) : catalogue_(std::move(catalogue)) {
    if (!catalogue_) throw ArgumentNullError("catalogue");
}

CatalogueHolder::CatalogueHolder(std::shared_ptr<const ManifestCatalogueSource> source) : source_(std::move(source)) {
    if (!source_) throw ArgumentNullError("source");
    catalogue_ = source_->CatalogueOf();
}

bool CatalogueHolder::TryGetEntriesForKind(const ManifestRequest* request, int32_t kind,
                                           std::optional<std::vector<CatalogueEntry>>& entries) const {
    entries.reset();
    // An unknown kind is turned away before the format tables are asked, so it gives false here
    // and not an error.
    if (!request || (kind != 1 && kind != 2)) return false;
    const FormatPair pair = ManifestFormat::PairFor(kind);
    if (request->FormatName != pair.First || request->FormatVersion != pair.Second) return false;
    const std::vector<std::string>& parts = ManifestFormat::PartsFor(kind);
    if (request->FixedParts != parts || request->TailParts != ManifestFormat::TailParts()) return false;

    // Entries are gathered in a local list and handed over only after the last check, so a false
    // answer leaves the caller's optional empty.
    std::vector<CatalogueEntry> selected;
    std::set<std::string, std::less<>> names;
    for (const CatalogueEntry& entry : catalogue_->Entries()) {
        if (!entry.HasKind(kind)) continue;
        selected.push_back(entry);
        names.insert(entry.Name());
    }
    // A catalogue can be valid in itself and still not serve this kind: the count must be exact,
    // and the format version and each fixed part must be present as names under the common prefix.
    if (selected.size() != static_cast<std::size_t>(ManifestFormat::ApplicableCount(kind))) return false;
    const std::string prefix(ManifestFormat::PathPrefix);
    if (!names.contains(prefix + pair.Second)) return false;
    for (const std::string& part : parts)
        if (!names.contains(prefix + part)) return false;
    entries = std::move(selected);
    return true;
}

// Marked names are those with mark 1. The fixed fields come from the same ManifestFormat calls
// that TryGetEntriesForKind compares against, so a request made here passes its format checks.
ManifestRequest CatalogueHolder::RequestForKind(int32_t kind) const {
    const FormatPair pair = ManifestFormat::PairFor(kind);
    ManifestRequest request{pair.First, pair.Second, ManifestFormat::PartsFor(kind), ManifestFormat::TailParts(), {}};
    for (const CatalogueEntry& entry : catalogue_->Entries())
        if (entry.HasKind(kind) && entry.Mark() == 1) request.MarkedNames.push_back(entry.Name());
    return request;
}

VerifiedOutcome CatalogueHolder::Run(std::shared_ptr<const ManifestRecord> record, const ManifestHeader* header,
                                     const ManifestRequest* request, const CatalogueFileOpener& opener,
                                     const EntryHandle* lease, const ContentLeaseHolder* leaseHolder,
                                     const CancellationSource* token) const {
    // Lease ownership is settled before anything else, so a foreign lease gives (25, 15) even when
    // other arguments are missing too.
    if (!leaseHolder || !leaseHolder->Owns(lease)) return VerifiedOutcome::Failure(StorageResult::Kind25Code15());
    if (auto stop = CheckCancellation(leaseHolder, lease, token)) return VerifiedOutcome::Failure(std::move(stop));
    std::optional<std::vector<std::string>> before;
    // The order matters: the null tests come before the dereferences. The source must still hand
    // out the very catalogue object this holder took at construction; an equal one at another
    // address is refused.
    if (!record || !header || !request || !opener || !source_ || record->Source != source_ ||
        source_->CatalogueOf() != catalogue_ || !RequestMatchesManifest(*record, *header) ||
        !ExpectedIdentifierList(*record, *header, before))
        return VerifiedOutcome::Failure(StorageResult::Kind27Code14());

    // The kind comes from the record's stamp, so a request made for the other kind fails in the
    // selection.
    const StorageOutcome run = VerifyEntries(*request, opener, record->Stamp.Kind, lease, *leaseHolder, token);
    if (!run.Succeeded()) return VerifiedOutcome::Failure(run.Error());

    // The identifiers are worked out again after the files were read. A difference means record
    // and header no longer say what they said at the start, so the proof would be for something
    // else.
    std::optional<std::vector<std::string>> after;
    if (!ExpectedIdentifierList(*record, *header, after) || *after != *before)
        return VerifiedOutcome::Failure(StorageResult::Kind27Code14());
    auto verified = std::make_shared<VerifiedContentRecord>();
    // The record is moved only now, because the checks above still read it.
    verified->Record = std::move(record);
    verified->Identifiers = std::move(*before);
    return VerifiedOutcome::Success(std::move(verified));
}

// Needs no manifest source or record, and so reports only success or failure with no record of
// what was proved.
StorageOutcome CatalogueHolder::VerifyKind(const ManifestRequest* request, const CatalogueFileOpener& opener,
                                           int32_t kind, const EntryHandle* lease,
                                           const ContentLeaseHolder* leaseHolder,
                                           const CancellationSource* token) const {
    if (!leaseHolder || !leaseHolder->Owns(lease)) return StorageOutcome::Failure(StorageResult::Kind25Code15());
    if (!request || !opener || (kind != 1 && kind != 2)) return StorageOutcome::Failure(HolderKind25Code14());
    return VerifyEntries(*request, opener, kind, lease, *leaseHolder, token);
}

// Works in two passes: the first opens and hashes the files one by one, the second asks each file
// whether it is unchanged. A file altered after its own hash, while later ones were read, is what
// the second pass looks for.
StorageOutcome CatalogueHolder::VerifyEntries(const ManifestRequest& request, const CatalogueFileOpener& opener,
                                              int32_t kind, const EntryHandle* lease,
                                              const ContentLeaseHolder& leaseHolder,
                                              const CancellationSource* token) const {
    std::optional<std::vector<CatalogueEntry>> selection;
    if (!TryGetEntriesForKind(&request, kind, selection)) return StorageOutcome::Failure(StorageResult::Kind27Code14());

    // Holding the files here keeps them open for the second pass and closes them on each return
    // below.
    OpenedFilesCloser kept;
    kept.files.reserve(selection->size());
    std::vector<uint8_t> buffer(ContentReadBufferSize);
    for (const CatalogueEntry& entry : *selection) {
        if (auto stop = CheckCancellation(&leaseHolder, lease, token)) return StorageOutcome::Failure(std::move(stop));
        ValueOutcome<std::shared_ptr<OpenedFile>> opened = opener(entry.Source());
        // The file is stored before the next cancellation check, so a run stopped right after
        // opening still closes it.
        if (opened.Succeeded()) kept.files.push_back(opened.Value());
        // Checked before the outcome of the open is judged, so a stop that arrived meanwhile is
        // reported as such and not as a content mismatch.
        if (auto stop = CheckCancellation(&leaseHolder, lease, token)) return StorageOutcome::Failure(std::move(stop));
        // Path and size are compared before the digest, which spares reading a file that cannot
        // match. The failure test comes first because a failed outcome has no file to ask.
        if (!opened.Succeeded() || opened.Value()->PathText() != entry.Source() ||
            opened.Value()->Size() != entry.Size())
            return StorageOutcome::Failure(StorageResult::Kind27Code14());
        if (auto failed = VerifyFileDigest(*opened.Value(), entry, &leaseHolder, lease, token, buffer))
            return StorageOutcome::Failure(std::move(failed));
    }

    if (auto stop = CheckCancellation(&leaseHolder, lease, token)) return StorageOutcome::Failure(std::move(stop));
    // The selection is made afresh and must equal the first in every field and position, since the
    // request belongs to the caller and is only referenced here.
    std::optional<std::vector<CatalogueEntry>> again;
    if (!TryGetEntriesForKind(&request, kind, again) || !SameCatalogueEntries(*selection, *again))
        return StorageOutcome::Failure(StorageResult::Kind27Code14());
    for (const std::shared_ptr<OpenedFile>& file : kept.files) {
        if (auto stop = CheckCancellation(&leaseHolder, lease, token)) return StorageOutcome::Failure(std::move(stop));
        // A false answer becomes (27, 14), whereas an error raised by the call passes on to the
        // caller.
        if (!file->VerifyUnchanged()) return StorageOutcome::Failure(StorageResult::Kind27Code14());
    }
    return StorageOutcome::Success();
}

} // namespace Veltor::Yarv2

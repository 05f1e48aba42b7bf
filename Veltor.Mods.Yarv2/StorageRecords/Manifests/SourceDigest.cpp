/*
 * Builds a manifest from a live source by verifying each entry against its own content.
 * BuildManifest guards the clock, owns the opened entries and turns caught errors into answers,
 * while Build does the work: list, open and verify each entry, list again, release, create.
 * VerifyEntry turns read errors into failure results around Verify, which hashes the stream,
 * rewinds it and reads the identifier. Build checks for an interruption before it judges a step's
 * result, so a stop is reported rather than a failure found by then.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/SourceDigest.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/NameListing.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/RunningDigest.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerNameComparer.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CheckInterrupted.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

#include <span>
#include <vector>

namespace Veltor::Yarv2 {

namespace {

StorageResult VerifyReadFailure() { return StorageResult::Kind27Code12(); }
StorageResult VerifyTotalOverflow() { return StorageResult::Create(ResultKind::Frame, {}, {}, ResultCode::TooLarge); }

// Disposes the entries a build opened, the last opened first, however the
// build ends.
class BuildOpenedEntries {
public:
    BuildOpenedEntries() = default;
    BuildOpenedEntries(const BuildOpenedEntries&) = delete;
    BuildOpenedEntries& operator=(const BuildOpenedEntries&) = delete;
    // Runs before the vector frees its elements, so each entry is still alive when disposed. Build
    // adds no null entries, hence the unchecked call.
    ~BuildOpenedEntries() {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) (*it)->Dispose();
    }
    std::vector<std::unique_ptr<ManifestSourceEntry>> entries;
};

} // namespace

std::shared_ptr<const SourceDigest> SourceDigest::Create(std::shared_ptr<ManifestSource> source,
                                                         std::string_view digest) {
    if (!source) throw ArgumentNullError("source", "A source digest needs its source.");
    if (!IsHex64(digest)) throw ArgumentError(std::string(ManifestDigestMessage), "digest");
    return std::shared_ptr<const SourceDigest>(new SourceDigest(std::move(source), std::string(digest)));
}

ManifestAnswer SourceDigest::BuildManifest(const Deadline& deadline, const StorageClock* clock,
                                           const CancellationSource* cancellation) const {
    // Without a clock, or with a deadline of another clock, the answer is given before the first
    // interruption check and before the source is touched.
    if (clock == nullptr || !deadline.IsFor(clock)) return UnsupportedAnswer();
    if (auto stop = CheckInterrupted(deadline, clock, cancellation)) return ManifestAnswer::Failure(std::move(stop));
    // Lives outside the try block, so the entries are still open while a handler forms its answer
    // and are disposed on return. Errors of types not caught below also unwind through it.
    BuildOpenedEntries opened;
    try {
        return Build(deadline, clock, cancellation, opened.entries);
    } catch (const ArgumentError&) {
        // A listed name that is no marked name, or entries that make no
        // manifest (too few, a required name missing).
        return UnsupportedAnswerAfterCheck(deadline, clock, cancellation);
    } catch (const IoError&) {
        return UnsupportedAnswerAfterCheck(deadline, clock, cancellation);
    } catch (const InvalidDataError&) {
        return UnsupportedAnswerAfterCheck(deadline, clock, cancellation);
    }
}

ManifestAnswer SourceDigest::Build(const Deadline& deadline, const StorageClock* clock,
                                   const CancellationSource* cancellation,
                                   std::vector<std::unique_ptr<ManifestSourceEntry>>& opened) const {
    auto check = [&] { return CheckInterrupted(deadline, clock, cancellation); };
    std::optional<std::vector<std::string>> names;
    const bool listed = TryGetSortedMarkedNames(*source_, names);
    // A stop is reported even when the listing failed, which is why listed is looked at only
    // afterwards.
    if (auto stop = check()) return ManifestAnswer::Failure(std::move(stop));
    if (!listed) return UnsupportedAnswer();

    Manifest::Entries entries;
    entries.reserve(names->size());
    for (const std::string& name : *names) {
        if (auto stop = check()) return ManifestAnswer::Failure(std::move(stop));
        std::unique_ptr<ManifestSourceEntry> entry = source_->OpenEntry(name);
        ManifestSourceEntry* current = entry.get();
        // Ownership moves to the caller's list before the next check, so a stop right after
        // opening still gets the entry disposed. current stays valid because the list holds
        // pointers, and its growth does not move the entries themselves.
        if (entry) opened.push_back(std::move(entry));
        if (auto stop = check()) return ManifestAnswer::Failure(std::move(stop));
        if (current == nullptr) return UnsupportedAnswer();

        const std::string entryName = current->Name();
        const int64_t length = current->Length();
        const StorageId id = current->Id();
        const std::optional<StorageId> secondId = current->SecondId();
        if (auto stop = check()) return ManifestAnswer::Failure(std::move(stop));
        if (!FileLayerNameComparer::Equal(entryName, name) || length < 0 || id.IsZero() ||
            (secondId && *secondId != id))
            return UnsupportedAnswer();

        VerifiedEntry verified = VerifyEntry(*current, length, deadline, clock, cancellation);
        if (auto stop = check()) return ManifestAnswer::Failure(std::move(stop));
        if (verified.Error) return ManifestAnswer::Failure(std::move(verified.Error));
        // The content must carry the identifier the entry itself reported. The manifest then takes
        // the listed name, which has passed the marked-name check.
        if (verified.Id != id) return UnsupportedAnswer();
        entries.push_back(ManifestEntry::Create(name, *verified.Digest, verified.Id));
    }

    if (auto stop = check()) return ManifestAnswer::Failure(std::move(stop));
    std::optional<std::vector<std::string>> again;
    const bool relisted = TryGetSortedMarkedNames(*source_, again);
    if (auto stop = check()) return ManifestAnswer::Failure(std::move(stop));
    // Both lists are sorted, so a source that lists b, a and later a, b counts as unchanged, while
    // an added, removed or renamed entry, even by case alone, ends the build.
    if (!relisted || *again != *names) return UnsupportedAnswer();

    // Release waits until every entry and the second listing have passed. A stop between two
    // releases leaves the later entries unreleased, though still disposed.
    for (const auto& entry : opened) {
        if (auto stop = check()) return ManifestAnswer::Failure(std::move(stop));
        entry->Release();
    }
    return ManifestAnswer::Success(Manifest::Create(entries, digest_));
}

VerifiedEntry SourceDigest::VerifyEntry(ManifestSourceEntry& entry, int64_t expectedLength, const Deadline& deadline,
                                        const StorageClock* clock, const CancellationSource* cancellation) const {
    // These errors are caught here because an IoError or InvalidDataError reaching BuildManifest
    // would be answered with (Kind27, Code14) instead of the read failure.
    try {
        return Verify(entry, expectedLength, deadline, clock, cancellation);
    } catch (const IoError&) {
        return VerifiedEntry::Failed(VerifyReadFailure());
    } catch (const EndOfStreamError&) {
        return VerifiedEntry::Failed(VerifyReadFailure());
    } catch (const InvalidDataError&) {
        return VerifiedEntry::Failed(VerifyReadFailure());
    } catch (const FormatError&) {
        return VerifiedEntry::Failed(VerifyReadFailure());
    } catch (const NotSupportedError&) {
        return VerifiedEntry::Failed(VerifyReadFailure());
    } catch (const ObjectDisposedError&) {
        return VerifiedEntry::Failed(VerifyReadFailure());
    }
}

VerifiedEntry SourceDigest::Verify(ManifestSourceEntry& entry, int64_t expectedLength, const Deadline& deadline,
                                   const StorageClock* clock, const CancellationSource* cancellation) const {
    auto check = [&] { return CheckInterrupted(deadline, clock, cancellation); };
    // Declared in this order so that the reader goes before the stream it
    // reads, whichever way this ends.
    std::unique_ptr<Stream> stream = entry.OpenContent();
    if (auto stop = check()) return VerifiedEntry::Failed(std::move(*stop));
    // Seeking is required because the stream is rewound for the identifier reader once the digest
    // pass has consumed it.
    const bool usable = stream && stream->CanRead() && stream->CanSeek();
    if (auto stop = check()) return VerifiedEntry::Failed(std::move(*stop));
    if (!usable) return VerifiedEntry::Failed(VerifyReadFailure());

    RunningDigest digest;
    std::vector<uint8_t> buffer(ReadBufferSize);
    int64_t total = 0;
    for (;;) {
        if (auto stop = check()) return VerifiedEntry::Failed(std::move(*stop));
        const int32_t count = stream->Read(std::span<uint8_t>(buffer));
        if (auto stop = check()) return VerifiedEntry::Failed(std::move(*stop));
        // A count outside the buffer would make the span below reach past it, so it is refused
        // before use.
        if (count < 0 || static_cast<std::size_t>(count) > buffer.size())
            return VerifiedEntry::Failed(VerifyReadFailure());
        if (count == 0) break;
        if (__builtin_add_overflow(total, int64_t{count}, &total)) return VerifiedEntry::Failed(VerifyTotalOverflow());
        // Ends at the first chunk that goes too far instead of reading on. With an expected length
        // of 100000, full reads give 81920 and then 18080, and the next must return 0; one more
        // byte makes 100001 and fails.
        if (total > expectedLength) return VerifiedEntry::Failed(VerifyReadFailure());
        digest.Add(std::span<const uint8_t>(buffer.data(), static_cast<std::size_t>(count)));
        if (auto stop = check()) return VerifiedEntry::Failed(std::move(*stop));
    }
    if (total != expectedLength) return VerifiedEntry::Failed(VerifyReadFailure());

    if (auto stop = check()) return VerifiedEntry::Failed(std::move(*stop));
    stream->SetPosition(0);
    if (auto stop = check()) return VerifiedEntry::Failed(std::move(*stop));

    std::unique_ptr<ContentIdReader> reader = source_->OpenIdReader(*stream);
    if (!reader || !reader->HasExpectedStructure()) return VerifiedEntry::Failed(VerifyReadFailure());
    const StorageId id = reader->ReadId();
    if (auto stop = check()) return VerifiedEntry::Failed(std::move(*stop));
    // VerifyEntry can be called without Build's comparison, so the zero identifier is refused here
    // as well.
    if (id.IsZero()) return VerifiedEntry::Failed(VerifyReadFailure());
    return VerifiedEntry{digest.FinishHex(), id, std::nullopt};
}

} // namespace Veltor::Yarv2

#pragma once

// A source of named entries with the digest of the whole source, and the
// building of its manifest: every entry is opened, read completely in
// chunks for its length, digest and identifier, and the listing must be
// the same at the end as at the start. Interruptions are checked before
// and after every step; a source that cannot be described consistently is
// answered with (Kind27, Code14).

#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ManifestAnswers.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ManifestSource.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ManifestSourceEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/VerifiedEntry.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class SourceDigest {
public:
    // One buffer of this size per read of an entry.
    static constexpr std::size_t ReadBufferSize = 81920;

    // ArgumentNullError for an absent source; ArgumentError naming
    // "digest", with the manifest's message, for a digest IsHex64 refuses.
    static std::shared_ptr<const SourceDigest> Create(std::shared_ptr<ManifestSource> source, std::string_view digest);

    const std::shared_ptr<ManifestSource>& Source() const noexcept { return source_; }
    const std::string& Digest() const noexcept { return digest_; }

    // The manifest, or why not. A deadline that is not the clock's answers
    // (Kind27, Code14). Opened entries are disposed whatever happens, the
    // last opened first.
    ManifestAnswer BuildManifest(const Deadline& deadline, const StorageClock* clock,
                                 const CancellationSource* cancellation) const;
    // Reads the entry's content once for its length and digest, then its
    // identifier. A total past the largest length is (Frame, TooLarge);
    // every other read or structure failure (Kind27, Code12).
    VerifiedEntry VerifyEntry(ManifestSourceEntry& entry, int64_t expectedLength, const Deadline& deadline,
                              const StorageClock* clock, const CancellationSource* cancellation) const;

private:
    SourceDigest(std::shared_ptr<ManifestSource> source, std::string digest)
        : source_(std::move(source)), digest_(std::move(digest)) {}

    ManifestAnswer Build(const Deadline& deadline, const StorageClock* clock, const CancellationSource* cancellation,
                         std::vector<std::unique_ptr<ManifestSourceEntry>>& opened) const;
    VerifiedEntry Verify(ManifestSourceEntry& entry, int64_t expectedLength, const Deadline& deadline,
                         const StorageClock* clock, const CancellationSource* cancellation) const;

    std::shared_ptr<ManifestSource> source_;
    std::string digest_;
};

} // namespace Veltor::Yarv2

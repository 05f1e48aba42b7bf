#pragma once

// What a stored package holds: its named entries and the digest of the
// whole. Names are safe marked names, unique exactly and ignoring case, in
// strictly ascending byte order, and the six required names are always
// among them.

#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ManifestEntry.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class Manifest {
public:
    using Entries = std::vector<std::shared_ptr<const ManifestEntry>>;

    // ArgumentError in this order: absent entries, fewer than the required
    // names, an absent entry (all naming "entries", one message); a digest
    // IsHex64 refuses ("digest"); a name that is no marked name
    // ("entryName"); a name seen before exactly or ignoring case or not
    // above the one before ("entries", a second message); a required name
    // missing ("entries", a third message).
    static std::shared_ptr<const Manifest> Create(const std::optional<Entries>& entries, std::string_view digest);

    // The store's six files, marked, in the order a manifest lists them.
    static const std::array<std::string, 6>& RequiredNames();

    const Entries& EntryList() const noexcept { return entries_; }
    const std::string& Digest() const noexcept { return digest_; }

private:
    Manifest(Entries entries, std::string digest) : entries_(std::move(entries)), digest_(std::move(digest)) {}

    Entries entries_;
    std::string digest_;
};

// The message of the digest check, shared with the source digest.
inline constexpr std::string_view ManifestDigestMessage = "A manifest's digest is 64 lower-case hexadecimal digits.";

} // namespace Veltor::Yarv2

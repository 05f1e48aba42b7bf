#pragma once

// The complete list of files that make up the legacy content the library
// accepts. It exists only with the digest it was published with: the
// entries must hash to that digest, so the table cannot drift from it.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CatalogueEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class Catalogue {
public:
    static constexpr int32_t FormVersion = 1;
    static constexpr int32_t EntryCount = 296;

    // Checked against the library's fixed digest: ArgumentOutOfRangeError
    // naming "numberA" or "numberB" for anything but 1 and 296;
    // ArgumentError naming "digest" for another digest, "entries" for
    // another count, a name or source met before (exactly or ignoring case),
    // names out of byte order, or entries that do not hash to the digest.
    Catalogue(int32_t numberA, int32_t numberB, std::string digest, std::vector<CatalogueEntry> entries);
    // The same checks against another fixed digest, for a list that is not
    // the built-in one.
    static std::shared_ptr<const Catalogue> WithFixedDigest(std::string_view fixedDigest, int32_t numberA,
                                                            int32_t numberB, std::string digest,
                                                            std::vector<CatalogueEntry> entries);

    // The digest the built-in catalogue is published with.
    static std::string_view FixedDigest() noexcept;

    int32_t NumberA() const noexcept { return numberA_; }
    int32_t NumberB() const noexcept { return numberB_; }
    const std::string& Digest() const noexcept { return digest_; }
    const std::vector<CatalogueEntry>& Entries() const noexcept { return entries_; }

private:
    Catalogue(std::string_view fixedDigest, int32_t numberA, int32_t numberB, std::string digest,
              std::vector<CatalogueEntry> entries);

    int32_t numberA_;
    int32_t numberB_;
    std::string digest_;
    std::vector<CatalogueEntry> entries_;
};

// The built-in catalogue, built on first use. A table that fails its checks
// raises on that use and on every later one (a static whose construction
// raised is tried again), never while the program starts.
std::shared_ptr<const Catalogue> BuiltInCatalogue();

} // namespace Veltor::Yarv2

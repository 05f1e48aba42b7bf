#pragma once

// A source of named entries that a manifest is built from: its listing,
// the entries it opens by name and the reader of their identifiers.

#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ContentIdReader.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ManifestSourceEntry.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ManifestSource {
public:
    virtual ~ManifestSource() = default;

    // The names as the source lists them now, in any order; absent when it
    // cannot list.
    virtual std::optional<std::vector<std::string>> CurrentListing() const = 0;
    // The entry of that name, or null.
    virtual std::unique_ptr<ManifestSourceEntry> OpenEntry(std::string_view name) = 0;
    // A reader of the identifier in an entry's content, over the stream
    // (which it leaves open); null when none can be made.
    virtual std::unique_ptr<ContentIdReader> OpenIdReader(Stream& content) = 0;

protected:
    ManifestSource() = default;
    ManifestSource(const ManifestSource&) = default;
    ManifestSource& operator=(const ManifestSource&) = default;
};

} // namespace Veltor::Yarv2

#pragma once

// A finished manifest: the source it was built from, its stamp (kind,
// canonical digest, content digest, first number) and the request's format
// pair and lists. Only ManifestFormat::BuildManifest makes one from
// checked inputs.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestCatalogueSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

struct ManifestStamp {
    int32_t Kind = 0;
    std::string ManifestDigest;
    std::string ContentDigest;
    int32_t Number = 0;

    bool operator==(const ManifestStamp&) const = default;
};

struct ManifestRecord {
    std::shared_ptr<const ManifestCatalogueSource> Source;
    ManifestStamp Stamp;
    std::string FormatName;
    std::string FormatVersion;
    std::vector<std::string> FixedParts;
    std::vector<std::string> TailParts;
    std::vector<std::string> MarkedNames;
};

// What a manifest-driven verification run proves: the record, and the
// identifiers its header listed, read before and after the run alike.
struct VerifiedContentRecord {
    std::shared_ptr<const ManifestRecord> Record;
    std::vector<std::string> Identifiers;
};

} // namespace Veltor::Yarv2

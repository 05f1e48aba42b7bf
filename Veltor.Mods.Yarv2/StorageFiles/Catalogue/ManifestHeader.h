#pragma once

// What a stored manifest says of itself beside its record: its descriptor's
// content digests, format pair and lists, and the identifiers it lists.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ManifestDescriptor.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ManifestHeader {
public:
    // ArgumentNullError naming "descriptor"; the identifiers pass
    // CheckIdentifierList with the format name as the required one.
    ManifestHeader(std::shared_ptr<const ManifestDescriptor> descriptor, const std::vector<std::string>& identifiers);

    const std::shared_ptr<const ContentDigestRecord>& Content() const noexcept { return descriptor_->Content(); }
    const FormatPair& Format() const noexcept { return descriptor_->Format(); }
    const std::vector<std::string>& FixedParts() const noexcept { return descriptor_->FixedParts(); }
    const std::vector<std::string>& TailParts() const noexcept { return descriptor_->TailParts(); }
    // The descriptor's paths: the names the manifest marks.
    const std::vector<std::string>& MarkedNames() const noexcept { return descriptor_->Paths(); }
    // A fresh copy on every call, so a caller can hold one read against
    // another.
    std::vector<std::string> Identifiers() const { return identifiers_; }

private:
    std::shared_ptr<const ManifestDescriptor> descriptor_;
    std::vector<std::string> identifiers_;
};

} // namespace Veltor::Yarv2

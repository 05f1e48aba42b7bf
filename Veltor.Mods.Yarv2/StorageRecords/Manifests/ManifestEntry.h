#pragma once

// One named entry of a stored package's manifest: its marked name, the
// digest of its content and the identifier its content carries.

#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ManifestEntry {
public:
    // RequireMarkedName on the name; ArgumentError naming "digest" for a
    // digest IsHex64 refuses and naming "id" for the zero identifier.
    static std::shared_ptr<const ManifestEntry> Create(std::string_view name, std::string_view digest,
                                                       const StorageId& id);

    const std::string& Name() const noexcept { return name_; }
    const std::string& Digest() const noexcept { return digest_; }
    const StorageId& Id() const noexcept { return id_; }

    bool operator==(const ManifestEntry&) const = default;

private:
    ManifestEntry(std::string name, std::string digest, const StorageId& id)
        : name_(std::move(name)), digest_(std::move(digest)), id_(id) {}

    std::string name_;
    std::string digest_;
    StorageId id_;
};

} // namespace Veltor::Yarv2

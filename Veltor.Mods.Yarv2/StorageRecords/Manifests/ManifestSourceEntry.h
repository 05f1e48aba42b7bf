#pragma once

// One opened entry of a manifest source. The builder owns it from opening
// to disposal and disposes it on every path.

#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class ManifestSourceEntry {
public:
    virtual ~ManifestSourceEntry() = default;

    virtual std::string Name() const = 0;
    virtual int64_t Length() const = 0;
    virtual StorageId Id() const = 0;
    // A second record of the identifier, when the entry keeps one; it must
    // agree with Id.
    virtual std::optional<StorageId> SecondId() const = 0;
    // The content from its start; null when it cannot be opened.
    virtual std::unique_ptr<Stream> OpenContent() = 0;
    // Called once the whole source verified, for each entry in opening
    // order; what it settles is the source's business.
    virtual void Release() = 0;
    // Lets go of whatever the entry holds. Called exactly once, last.
    virtual void Dispose() noexcept = 0;

protected:
    ManifestSourceEntry() = default;
    ManifestSourceEntry(const ManifestSourceEntry&) = default;
    ManifestSourceEntry& operator=(const ManifestSourceEntry&) = default;
};

} // namespace Veltor::Yarv2

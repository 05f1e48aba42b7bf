#pragma once

// What one step of the file layer hands the next: the item kinds and the
// map keys it concerns, and the value it works on. Kinds 0 and 4 are never
// named here (they are settled with every entry), and a set names at least
// one kind or key.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class KindKeySet {
public:
    static std::shared_ptr<const KindKeySet> Create(const std::vector<ItemKind>& kinds,
                                                    const std::vector<std::string>& keys,
                                                    std::shared_ptr<const void> payload);

    const std::vector<ItemKind>& Kinds() const noexcept { return kinds_; }
    const std::vector<std::string>& Keys() const noexcept { return keys_; }
    const std::shared_ptr<const void>& Payload() const noexcept { return payload_; }

    // The payload by identity: it is the caller's value, not part of the set.
    bool operator==(const KindKeySet&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    KindKeySet() = default;

    std::vector<ItemKind> kinds_;
    std::vector<std::string> keys_;
    std::shared_ptr<const void> payload_;
};

} // namespace Veltor::Yarv2

#pragma once

// The program components a manifest was made with: each named, with its
// digest and identifier, in the order they were listed, and the digest of
// the whole list.

#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ComponentRecord {
public:
    // ArgumentError naming "text" for text not in normalisation form C,
    // "digest" for one IsHex64 refuses, "id" for the zero identifier.
    ComponentRecord(std::string text, std::string digest, StorageId id);

    const std::string& Text() const noexcept { return text_; }
    const std::string& Digest() const noexcept { return digest_; }
    const StorageId& Id() const noexcept { return id_; }

private:
    std::string text_;
    std::string digest_;
    StorageId id_;
};

class ComponentList {
public:
    // ArgumentError naming "digest" for one IsHex64 refuses.
    ComponentList(std::vector<ComponentRecord> records, std::string digest);

    const std::vector<ComponentRecord>& Records() const noexcept { return records_; }
    const std::string& Digest() const noexcept { return digest_; }

private:
    std::vector<ComponentRecord> records_;
    std::string digest_;
};

} // namespace Veltor::Yarv2

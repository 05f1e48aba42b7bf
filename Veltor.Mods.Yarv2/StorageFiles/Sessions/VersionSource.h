#pragma once

// Where a new version comes from: its manifest and head records (the head
// made for the version's number and writer), the items its files hold, each
// with the stream of its bytes, and what its version record names.

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Yarv2 {

class SizedEntryRecord;

class VersionSource {
public:
    // One item file: the entry it is kept under, its length and the
    // 64-digit digest of its bytes.
    struct Item {
        StorageId Id;
        std::string Name;
        int64_t Length = 0;
        std::string Digest;
    };

    virtual ~VersionSource() = default;

    virtual std::shared_ptr<const ValidatedEntryRecord> Manifest() = 0;
    virtual std::shared_ptr<const SizedEntryRecord> Head(int64_t number, std::string_view temporaryName) = 0;
    virtual std::vector<Item> Items() = 0;
    // A fresh stream of the item's bytes.
    virtual std::shared_ptr<Stream> Open(const Item& item) = 0;
    // What the version record names besides the version: the publisher, the
    // item kinds and the names the version changes.
    virtual std::optional<std::string> Publisher() = 0;
    virtual std::vector<ItemKind> Kinds() = 0;
    virtual std::vector<std::string> Names() = 0;
};

} // namespace Veltor::Yarv2

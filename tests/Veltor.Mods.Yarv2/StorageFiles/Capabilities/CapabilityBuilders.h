#pragma once

// Entry records, resources and allowed items for the capability and
// session tests: an entry and its placement that agree unless a test asks
// for another number or first part, and a resource that counts what it is
// asked.

#include "../../StorageRecords/RecordBuilders.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/AllowedItems.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/ItemResource.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"

#include <atomic>
#include <memory>

namespace CapabilityBuilders {

using namespace RecordBuilders;

inline std::shared_ptr<const ContentDigestRecord> Digests(int32_t number, char first = 'a', char source = 'd') {
    return ContentDigestRecord::Create(1, Hex64(first), Hex64(source), number);
}

// Made inside a RecordTest, whose file layer the batches need. The
// content's number is its maps' summary version.
struct EntryRecords {
    static MapList Maps(int32_t number) { return {Map('a', 1, number)}; }

    std::shared_ptr<const ValidatedEntryRecord> Entry(int32_t number = 1, char first = 'a', char source = 'd') const {
        MapList maps = Maps(number);
        BatchList batches = Batches(1, maps);
        return ValidatedEntryRecord::Create(1, Digests(number, first, source), Spans(batches), batches, maps,
                                            SumOf(maps));
    }
    // An entry whose item files are ten bytes of the store digest each and
    // the map's file of its size and digest, for tests that write those
    // bytes and need the entry to name them.
    std::shared_ptr<const ValidatedEntryRecord> EntryOfFiles(const std::string& storeDigest, int64_t mapSize,
                                                             const std::string& mapDigest) const {
        MapList maps = {Map('a', 1, 1, mapSize, mapDigest)};
        BatchList batches = Batches(1, maps, 1, 1, storeDigest);
        return ValidatedEntryRecord::Create(1, Digests(1), Spans(batches), batches, maps, SumOf(maps));
    }
    std::shared_ptr<const SizedEntryRecord> Placement(int32_t number = 1, char first = 'a') const {
        MapList maps = Maps(number);
        return SizedEntryRecord::Create(0, IdC(), std::nullopt, 1, Digests(number, first), Hex64('d'), 1, 1,
                                        Batches(1, maps), maps, SumOf(maps));
    }
};

// Answers each item with the item itself.
class CountingResource : public ItemResource {
public:
    ObjectRef Use(const ObjectRef& item) override {
        ++uses;
        return item;
    }
    void Dispose() override { ++disposals; }
    std::atomic<int> uses{0};
    std::atomic<int> disposals{0};
};

inline std::shared_ptr<const AllowedItems> Allowed(std::vector<ObjectRef> items) {
    return std::make_shared<const AllowedItems>(AllowedItems{NewMarker(), std::move(items)});
}

} // namespace CapabilityBuilders

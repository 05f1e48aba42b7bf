#pragma once

// Small builders of valid stored records for the record tests: a fake file
// layer that knows the store's own item names, and an entry whose batches,
// maps and items agree, which a test then changes in one place.

#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryBatch.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/ItemRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/NamedBlobRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/StoredMapRecord.h"

#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"
#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RecordBuilders {

using namespace Veltor;
using namespace Veltor::Yarv2;

// The store's own item names by kind, and package names ending ".map" as
// kind 4.
class FakeFileLayer : public FileLayerSeam {
public:
    FileNameClass ClassifyFileName(std::string_view name) const override {
        using V = StorageVocabulary;
        if (name == V::Entry0KeyA || name == V::Entry0KeyB) return {true, std::string(name), ItemKind::Item0};
        if (name == V::Entry1Key || name == "readme.txt") return {true, std::string(name), ItemKind::Item1};
        if (name == V::Entry2KeyA || name == V::Entry2KeyB) return {true, std::string(name), ItemKind::Item2};
        if (name == V::Entry3Key) return {true, std::string(name), ItemKind::Item3};
        if (name == "Lock") return {true, std::string("lock"), ItemKind::Item3};
        if (name.ends_with(".map")) return {true, std::string(name), ItemKind::Item4};
        return {};
    }
    ValueOutcome<EntryTableCheck> FirstFailingEntry(int32_t planMode, const FileLayerState*, const Interruption&,
                                                    int32_t) const override {
        return ValueOutcome<EntryTableCheck>::Success({planMode, {}});
    }
};

// Installs the fake file layer for each test of a fixture.
class RecordTest : public ::testing::Test {
protected:
    RecordTest() : scope_(fake_) {}

private:
    FakeFileLayer fake_;
    FileLayerSeam::Scope scope_;
};

inline std::string Hex64(char c) { return std::string(64, c); }
inline std::string Hex40(char c) { return std::string(40, c); }
inline std::string IdC(char last = '1') { return "c-" + std::string(31, '0') + last; }
inline std::string IdP(char last = '1') { return "p-" + std::string(31, '0') + last; }
inline std::string Journal(int64_t number) {
    std::string digits = std::to_string(number);
    return "jn" + std::string(20 - digits.size(), '0') + digits + "-" + std::string(31, '0') + "1";
}

inline std::shared_ptr<const MapSummary> Summary(std::string name = "Map") {
    return MapSummary::Create(std::move(name), std::string("Author"), {"one"}, std::string("third"), 1,
                              Int2Pair(32, 32), IntRect(0, 0, 32, 32), {}, {});
}

// A map whose stored file has the digest of its id's letter, or the given
// one when a test writes real bytes for it.
inline std::shared_ptr<const StoredMapRecord> Map(char id, int32_t origin = 1, int32_t version = 1, int64_t size = 100,
                                                  const std::string& fileDigest = {}) {
    auto summary = Summary();
    auto f = RecordFootprint::Measure(summary.get(), version);
    return StoredMapRecord::Create(Hex40(id), Hex64('1'), fileDigest.empty() ? Hex64(id) : fileDigest, size, Hex40(id),
                                   origin, summary, 1, 0, version, f->EncodedLength(), f->TextBytes(), f->TextCount());
}

inline std::shared_ptr<const NamedBlobRecord> Blob(std::string_view storeName, int64_t size,
                                                   const std::string& digest) {
    return NamedBlobRecord::Create(storeName, size, digest);
}
inline std::shared_ptr<const NamedBlobRecord> Blob(std::string_view storeName, int64_t size = 10, char digest = 'a') {
    return Blob(storeName, size, Hex64(digest));
}

inline BlobList MapBlobs(const MapList& maps) {
    BlobList blobs;
    for (const auto& map : maps)
        blobs.push_back(Blob(HashedEntryName(map->MapId()), map->StoredSize(), map->SecondDigest()));
    return blobs;
}

inline std::shared_ptr<const EntryBatch> Untouched(ItemKind kind, int32_t count = 1) {
    return EntryBatch::Create(kind, EntryState::State0, EntryPhase::Phase0, std::nullopt, {}, count);
}

inline std::shared_ptr<const EntryBatch> Finished(ItemKind kind, const BlobList& blobs, int32_t count = 1) {
    return EntryBatch::Create(kind, EntryState::State3, EntryPhase::Phase2, std::nullopt, blobs, count);
}

// The two stored files of a kind, both of ten bytes of this digest.
inline BlobList StoreBlobs(ItemKind kind, const std::string& digest = Hex64('a')) {
    using V = StorageVocabulary;
    if (kind == ItemKind::Item0) return {Blob(V::StoreNames[0], 10, digest), Blob(V::StoreNames[1], 10, digest)};
    return {Blob(V::StoreNames[3], 10, digest), Blob(V::StoreNames[4], 10, digest)};
}

// Batches of an entry of digest kind k over the maps: kinds 0 and 4
// finished, 1 and 3 untouched, 2 finished for k = 2 and untouched otherwise.
// The stored files of the finished kinds other than the maps' carry the
// given digest.
inline BatchList Batches(int32_t digestKind, const MapList& maps, int32_t firstCount = 1, int32_t secondCount = 1,
                         const std::string& storeDigest = Hex64('a')) {
    return {Finished(ItemKind::Item0, StoreBlobs(ItemKind::Item0, storeDigest), firstCount),
            Untouched(ItemKind::Item1, firstCount),
            digestKind == 2 ? Finished(ItemKind::Item2, StoreBlobs(ItemKind::Item2, storeDigest), firstCount)
                            : Untouched(ItemKind::Item2, firstCount),
            Untouched(ItemKind::Item3, firstCount), Finished(ItemKind::Item4, MapBlobs(maps), secondCount)};
}

// The spans that match the batches' blobs one to one.
inline SpanList Spans(const BatchList& batches) {
    SpanList spans;
    for (const auto& batch : batches)
        for (const auto& blob : batch->Blobs()) {
            std::string_view name = FileNameAfterLastSlash(blob->StoreName());
            std::string key(batch->GetItemKind() == ItemKind::Item4 ? name.substr(0, 40) : name);
            spans.push_back(
                BoundedSpanRecord::Create(key, blob->StoreName(), batch->GetItemKind(), blob->Size(), blob->Digest()));
        }
    return spans;
}

inline ItemList Items(const BatchList& batches) {
    ItemList items;
    for (const auto& span : Spans(batches))
        items.push_back(
            ItemRecord::Create(span->Name(), "files/" + span->Name(), span->Kind(), span->Size(), span->Digest()));
    return items;
}

inline std::shared_ptr<const RecordFootprint> SumOf(const MapList& maps, int64_t extraBytes = 0) {
    int64_t length = 0;
    int64_t bytes = extraBytes;
    int32_t count = 0;
    for (const auto& map : maps) {
        length += map->EncodedLength();
        bytes += map->TextBytes();
        count += map->TextCount();
    }
    return RecordFootprint::Create(length, bytes, count);
}

inline std::shared_ptr<const ContentDigestRecord> Content(int32_t kind, int32_t number = 1) {
    return ContentDigestRecord::Create(kind, Hex64('c'), Hex64('d'), number);
}

// Stages of a complete entry: kinds 0 and 4 finished, kind 2 finished when
// asked, the others untouched.
inline StageTable Stages(bool kind2Finished = false) {
    StatusTriple finished(EntryState::State3, EntryPhase::Phase2, ResultCode::None);
    StatusTriple untouched(EntryState::State0, EntryPhase::Phase0, ResultCode::None);
    return {{ItemKind::Item0, finished},
            {ItemKind::Item1, untouched},
            {ItemKind::Item2, kind2Finished ? finished : untouched},
            {ItemKind::Item3, untouched},
            {ItemKind::Item4, finished}};
}

} // namespace RecordBuilders

#!/usr/bin/env bash
# Writes the seeds of the storage library's fuzz targets with the library's
# own writers: frames of each type around payloads written by ByteWriter,
# scripted reads over the codec's forms and a map summary's bytes, and the
# names, paths and identifiers its builders make, map summaries, and the
# records of every frame type with their writers. Run after a default build
# (make build-default); it overwrites the seeds it names.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/tools
g++ -std=c++20 -O1 -fwrapv -I. -o build/tools/make-storage-seeds -x c++ - -x none \
  Veltor.Mods.Yarv2/StorageValues/*.cpp Veltor.Mods.Yarv2/StorageValues/*/*.cpp Veltor.Mods.Yarv2/StorageRecords/*/*.cpp \
  build/default/libVeltor.Game.a \
  $(pkg-config --libs libutf8proc lua5.4 libzip libcurl vorbisfile libmpg123) -lfmt -lcrypto -lz -lpthread <<'CPP'
#include "Veltor.Mods.Yarv2/StorageValues/ByteWriter.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"
#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"
#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Codec/RecordSerialisation.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryBatch.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/NamedBlobRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/StoredMapRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/PackageItem.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/PackageManifest.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
using namespace Veltor;
using namespace Veltor::Yarv2;
using Bytes = std::vector<uint8_t>;

static void Save(const std::string& target, const std::string& name, const Bytes& bytes) {
    std::filesystem::path folder = std::filesystem::path("fuzz/corpus") / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
static void SaveText(const std::string& target, const std::string& name, const std::string& text) {
    Save(target, name, Bytes(text.begin(), text.end()));
}
// The store's own item names by kind, and names ending ".map" as kind 4,
// as the StorageRecords target classifies them.
class SeedFileLayer : public FileLayerSeam {
public:
    FileNameClass ClassifyFileName(std::string_view name) const override {
        using V = StorageVocabulary;
        if (name == V::Entry0KeyA || name == V::Entry0KeyB) return {true, std::string(name), ItemKind::Item0};
        if (name == V::Entry1Key) return {true, std::string(name), ItemKind::Item1};
        if (name == V::Entry2KeyA || name == V::Entry2KeyB) return {true, std::string(name), ItemKind::Item2};
        if (name == V::Entry3Key) return {true, std::string(name), ItemKind::Item3};
        if (name.ends_with(".map")) return {true, std::string(name), ItemKind::Item4};
        return {};
    }
    ValueOutcome<EntryTableCheck> FirstFailingEntry(int32_t planMode, const FileLayerState*, const Interruption&,
                                                    int32_t) const override {
        return ValueOutcome<EntryTableCheck>::Success({planMode, {}});
    }
};
static Bytes Written(const std::function<void(ByteWriter&)>& write) {
    ByteWriter writer = ByteWriter::Create();
    write(writer);
    Bytes bytes = writer.ToArray();
    writer.Dispose();
    return bytes;
}
// The fuzz target's sample record: int64, required text, optional text
// behind a flag, a counted int32 list, a byte string.
static Bytes Sample(bool withNote) {
    return Written([&](ByteWriter& w) {
        w.WriteInt64(7);
        w.WriteRequiredString("map-\xC3\xA9");
        w.WriteBool(withNote);
        if (withNote) w.WriteString("note");
        w.WriteCount(2);
        w.WriteInt32(-1);
        w.WriteInt32(65536);
        Bytes blob{1, 2, 3};
        w.WriteBytes(std::span<const uint8_t>(blob));
    });
}

int main() {
    Save("StorageFrames", "empty-type1", RecordCodec::FrameBuilder(FrameType::Type1, {}));
    Save("StorageFrames", "sample-type2", RecordCodec::FrameBuilder(FrameType::Type2, Sample(true)));
    Save("StorageFrames", "sample-type4", RecordCodec::FrameBuilder(FrameType::Type4, Sample(false)));
    Bytes newer = RecordCodec::FrameBuilder(FrameType::Type5, Sample(false));
    RecordCodec::WriteInt32LE(newer, 5, 2);
    Save("StorageFrames", "newer-version", newer);

    // The first byte is the script's length, then the script, then the data.
    auto scripted = [](Bytes script, const Bytes& data) {
        Bytes input{static_cast<uint8_t>(script.size())};
        input.insert(input.end(), script.begin(), script.end());
        input.insert(input.end(), data.begin(), data.end());
        return input;
    };
    // SliceReader ops (mod 8): 1 int64, 5 required text, 2 bool, 4 text,
    // 3+8k count, 0 int32, 6 bytes, 7 end.
    Save("StorageByteReaders", "sample-record", scripted({1, 5, 2, 4, 0x13, 0, 0, 6, 7}, Sample(true)));
    auto summary = MapSummary::Create(
        std::string("Duel"), std::string("Veltor"), {"small", "two players"}, std::string("Temperate"), 0,
        Int2Pair(64, 64), IntRect(2, 2, 60, 60),
        {MapSummaryEntry::Create(std::string("slot-1"), std::string("crimson"), std::nullopt, std::string("ai"),
                                 {true, false, true, false, false, false, true}, std::nullopt, false, 0xFF804020u,
                                 PackedCell(10, 12, 0), {std::optional<int32_t>(3), std::nullopt, -1}, {"slot-1"},
                                 {})},
        {PackedCell(30, 40, 0)});
    Save("StorageByteReaders", "map-summary", scripted({17, 2, 4, 4, 6, 4}, RecordFootprint::EncodeSummary(summary.get(), 1)));
    Save("StorageByteReaders", "text-forms", scripted({4, 4, 5, 7}, Written([](ByteWriter& w) {
        w.WriteString(std::nullopt);
        w.WriteString("A");
        w.WriteRequiredString("\xF0\x9F\x98\x80");
    })));

    SaveText("StorageNames", "journal", JournalName::Format(42, StorageId({0xab, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})));
    SaveText("StorageNames", "tagged-c", "c-" + FormatId32(StorageId({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), "id"));
    SaveText("StorageNames", "hashed", HashedEntryName("0123456789abcdef0123456789abcdef01234567"));
    SaveText("StorageNames", "store-name", std::string(StorageVocabulary::StoreNames[2]));
    SaveText("StorageNames", "relative-path", "maps/duel/summary" + std::string(StorageVocabulary::MarkerSuffix));
    SaveText("StorageNames", "decomposed", "Ke\xCC\x81se");

    Save("MapSummaryBytes", "duel-v1", RecordFootprint::EncodeSummary(summary.get(), 1));
    Save("MapSummaryBytes", "duel-v3", RecordFootprint::EncodeSummary(summary.get(), 3));
    auto empty = MapSummary::Create(std::string("A"), std::string("B"), {}, std::string("C"), 0, Int2Pair(1, 1),
                                    IntRect(0, 0, 1, 1), {}, {});
    Save("MapSummaryBytes", "empty", RecordFootprint::EncodeSummary(empty.get(), 1));

    // Records of every frame type, as the StorageRecords target takes them:
    // a selector byte (type - 1 for a whole frame; with the high bit, a
    // payload to be framed afresh), then the bytes.
    static const SeedFileLayer seam;
    FileLayerSeam::Install(seam);
    auto seed = [](int type, const std::string& name, const Bytes& frame) {
        Bytes whole{static_cast<uint8_t>(type - 1)};
        whole.insert(whole.end(), frame.begin(), frame.end());
        Save("StorageRecords", name + "-frame", whole);
        Bytes payload{static_cast<uint8_t>(0x80 + (type + 1) % 5)};
        payload.insert(payload.end(), frame.begin() + RecordCodec::HeaderSize, frame.end() - RecordCodec::DigestSize);
        Save("StorageRecords", name + "-payload", payload);
    };
    const std::string idC = "c-" + std::string(31, '0') + "1";
    const std::string idP = "p-" + std::string(31, '0') + "1";
    StorageId id({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    auto hex = [](char c, size_t n) { return std::string(n, c); };
    seed(1, "journal-head", RecordSerialisation::WriteRecordType1(
                                JournalHead::Create(1, JournalName::Format(7, id), 7, idC, hex('a', 64), hex('b', 64)).get()));
    seed(2, "journal-entry", RecordSerialisation::WriteRecordType2(
                                 JournalEntry::Create(1, JournalEntryKind::Remove, 7, true, JournalName::Format(6, id),
                                                      JournalName::Format(7, id), idC, idP, {ItemKind::Item0, ItemKind::Item4},
                                                      {"blobs/" + hex('a', 40) + ".dat", "store/head"}).get()));
    auto measured = RecordFootprint::Measure(summary.get(), 1);
    auto map = StoredMapRecord::Create(hex('a', 40), hex('1', 64), hex('a', 64), 100, hex('a', 40), 3, summary, 1, 0, 1,
                                       measured->EncodedLength(), measured->TextBytes(), measured->TextCount());
    using V = StorageVocabulary;
    auto blob = [](std::string_view name, int64_t size, const std::string& digest) {
        return NamedBlobRecord::Create(name, size, digest);
    };
    auto finished = [](ItemKind kind, BlobList blobs, int32_t count) {
        return EntryBatch::Create(kind, EntryState::State3, EntryPhase::Phase2, std::nullopt, blobs, count);
    };
    auto untouched = [](ItemKind kind) {
        return EntryBatch::Create(kind, EntryState::State0, EntryPhase::Phase0, std::nullopt, {}, 1);
    };
    BatchList batches{finished(ItemKind::Item0, {blob(V::StoreNames[0], 5, hex('c', 64)), blob(V::StoreNames[1], 6, hex('c', 64))}, 1),
                      untouched(ItemKind::Item1),
                      finished(ItemKind::Item2, {blob(V::StoreNames[3], 7, hex('d', 64)), blob(V::StoreNames[4], 8, hex('d', 64))}, 1),
                      untouched(ItemKind::Item3),
                      finished(ItemKind::Item4, {blob(HashedEntryName(hex('a', 40)), 100, hex('a', 64))}, 2)};
    SpanList spans{BoundedSpanRecord::Create("head", V::StoreNames[0], ItemKind::Item0, 5, hex('c', 64)),
                   BoundedSpanRecord::Create("tail", V::StoreNames[1], ItemKind::Item0, 6, hex('c', 64)),
                   BoundedSpanRecord::Create("maps", V::StoreNames[3], ItemKind::Item2, 7, hex('d', 64)),
                   BoundedSpanRecord::Create("packages", V::StoreNames[4], ItemKind::Item2, 8, hex('d', 64)),
                   BoundedSpanRecord::Create(hex('a', 40), HashedEntryName(hex('a', 40)), ItemKind::Item4, 100, hex('a', 64))};
    auto content = ContentDigestRecord::Create(2, hex('e', 64), hex('f', 64), 1);
    auto footprint = RecordFootprint::Create(map->EncodedLength(), map->TextBytes(), map->TextCount());
    seed(3, "validated-entry", RecordSerialisation::WriteRecordType3(
                                   ValidatedEntryRecord::Create(2, content, spans, batches, {map}, footprint).get()));
    seed(4, "sized-entry", RecordSerialisation::WriteRecordType4(
                               SizedEntryRecord::Create(7, idC, idP, 2, content, hex('f', 64), 1, 2, batches, {map}, footprint).get()));
    seed(5, "package-manifest", RecordSerialisation::WriteRecordType5(
                                    PackageManifest::Create(1, idP, StorageTimestamp::Create(638000000000000000, 0),
                                                            {PackageItem::Create(0, "manifest", "a/manifest", ItemKind::Item1, 10, hex('a', 64)),
                                                             PackageItem::Create(1, "duel.map", "maps/duel.map", ItemKind::Item4, 20, hex('b', 64))},
                                                            30).get()));
    return 0;
}
CPP
build/tools/make-storage-seeds

#!/usr/bin/env bash
# Writes the seeds of the storage library's fuzz targets with the library's
# own writers: frames of each type around payloads written by ByteWriter,
# scripted reads over the codec's forms and a map summary's bytes, and the
# names, paths and identifiers its builders make. Run after a default build
# (make build-default); it overwrites the seeds it names.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/tools
g++ -std=c++20 -O1 -fwrapv -I. -o build/tools/make-storage-seeds -x c++ - -x none \
  Veltor.Mods.Yarv2/StorageValues/*.cpp build/default/libVeltor.Game.a \
  $(pkg-config --libs libutf8proc lua5.4 libzip libcurl vorbisfile libmpg123) -lfmt -lcrypto -lz -lpthread <<'CPP'
#include "Veltor.Mods.Yarv2/StorageValues/ByteWriter.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"
#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"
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
        std::string("Duel"), std::string("Veltor"), {"small", "two players"}, std::string("Temperate"), 2,
        Int2Pair(1, 2), IntRect(2, 2, 60, 60),
        {MapSummaryEntry::Create(std::string("slot-1"), std::string("crimson"), std::nullopt, std::string("ai"),
                                 {true, false, true, false, false, false, true}, std::nullopt, false, 0xFF804020u,
                                 PackedCell(10, -12, 1), {std::optional<int32_t>(3), std::nullopt, -1}, {"scout"},
                                 {})},
        {PackedCell(2047, -2048, 0)});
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
    auto empty = MapSummary::Create(std::string("A"), std::string("B"), {}, std::string("C"), 0, Int2Pair(0, 0),
                                    IntRect(0, 0, 1, 1), {}, {});
    Save("MapSummaryBytes", "empty", RecordFootprint::EncodeSummary(empty.get(), 1));
    return 0;
}
CPP
build/tools/make-storage-seeds

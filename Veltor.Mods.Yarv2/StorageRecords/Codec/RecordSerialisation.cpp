#include "Veltor.Mods.Yarv2/StorageRecords/Codec/RecordSerialisation.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Codec/MapSummaryReader.h"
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

#include "Veltor.Mods.Yarv2/StorageValues/ByteWriter.h"
#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"
#include "Veltor.Mods.Yarv2/StorageValues/SliceReader.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

template <typename T>
const T& NestedRecord(const T* record) {
    if (!record) throw NullReferenceError();
    return *record;
}

template <typename T>
const T& NestedRecord(const std::shared_ptr<const T>& record) {
    return NestedRecord(record.get());
}

// A frame of the record: the writer is dropped whatever happens.
template <typename Write>
std::vector<uint8_t> WrittenFrame(FrameType type, Write&& write) {
    ByteWriter writer = ByteWriter::Create();
    try {
        write(writer);
        std::vector<uint8_t> payload = writer.ToArray();
        writer.Dispose();
        return RecordCodec::FrameBuilder(type, payload);
    } catch (...) {
        writer.Dispose();
        throw;
    }
}

// A list of count elements read one by one. Room is reserved only for what
// the bytes left could hold (every element takes at least one byte), so a
// crafted count allocates nothing the payload does not back.
template <typename T, typename Read>
std::vector<T> ReadList(SliceReader& reader, int32_t max, Read&& read) {
    int32_t count = reader.ReadCount(max);
    std::vector<T> list;
    list.reserve(static_cast<size_t>(std::min(count, reader.Length() - reader.Position())));
    while (static_cast<int32_t>(list.size()) < count) list.push_back(read(reader));
    return list;
}

void WriteBlob(ByteWriter& writer, const NamedBlobRecord& blob) {
    writer.WriteRequiredString(blob.StoreName());
    writer.WriteInt64(blob.Size());
    writer.WriteRequiredString(blob.Digest());
    // Extra is always absent; its slot keeps the form open for a later version.
    writer.WriteString(std::nullopt);
}

std::shared_ptr<const NamedBlobRecord> ReadBlob(SliceReader& reader) {
    std::string storeName = reader.ReadRequiredString();
    int64_t size = reader.ReadInt64();
    std::string digest = reader.ReadRequiredString();
    std::optional<std::string> extra = reader.ReadString();
    std::shared_ptr<const void> extraValue;
    if (extra) extraValue = std::make_shared<const std::string>(std::move(*extra));
    return NamedBlobRecord::Create(storeName, size, digest, std::move(extraValue));
}

void WritePackageItem(ByteWriter& writer, const PackageItem& item) {
    writer.WriteInt32(item.Index());
    writer.WriteRequiredString(item.Name());
    writer.WriteRequiredString(item.RelativeName());
    writer.WriteInt32(static_cast<int32_t>(item.Kind()));
    writer.WriteInt64(item.Size());
    writer.WriteRequiredString(item.Digest());
}

std::shared_ptr<const PackageItem> ReadPackageItem(SliceReader& reader) {
    int32_t index = reader.ReadInt32();
    std::string name = reader.ReadRequiredString();
    std::string relativeName = reader.ReadRequiredString();
    auto kind = static_cast<ItemKind>(reader.ReadInt32());
    int64_t size = reader.ReadInt64();
    std::string digest = reader.ReadRequiredString();
    return PackageItem::Create(index, name, relativeName, kind, size, digest);
}

} // namespace

// Frame type 1.

std::vector<uint8_t> RecordSerialisation::WriteRecordType1(const JournalHead* record) {
    if (!record) throw ArgumentNullError("record");
    return WrittenFrame(FrameType::Type1, [&](ByteWriter& w) {
        w.WriteInt32(record->Version());
        w.WriteRequiredString(record->JournalName());
        w.WriteInt64(record->Sequence());
        w.WriteRequiredString(record->IdC());
        w.WriteRequiredString(record->FirstDigest());
        w.WriteRequiredString(record->SecondDigest());
    });
}

std::shared_ptr<const JournalHead> RecordSerialisation::ReadRecordType1(SliceReader& reader) {
    int32_t version = reader.ReadInt32();
    std::string journalName = reader.ReadRequiredString();
    int64_t sequence = reader.ReadInt64();
    std::string idC = reader.ReadRequiredString();
    std::string firstDigest = reader.ReadRequiredString();
    std::string secondDigest = reader.ReadRequiredString();
    return JournalHead::Create(version, journalName, sequence, idC, firstDigest, secondDigest);
}

const RecordSerialisation::Type1Reader& RecordSerialisation::SharedType1Reader() {
    static const Type1Reader reader = [](SliceReader& slice) { return ReadRecordType1(slice); };
    return reader;
}

// Frame type 2.

std::vector<uint8_t> RecordSerialisation::WriteRecordType2(const JournalEntry* record) {
    if (!record) throw ArgumentNullError("record");
    return WrittenFrame(FrameType::Type2, [&](ByteWriter& w) {
        w.WriteInt32(record->Version());
        w.WriteInt32(static_cast<int32_t>(record->Kind()));
        w.WriteInt64(record->Sequence());
        w.WriteBool(record->HasPrevious());
        w.WriteString(record->PreviousName());
        w.WriteRequiredString(record->JournalName());
        w.WriteRequiredString(record->IdC());
        w.WriteString(record->IdP());
        w.WriteCount(static_cast<int32_t>(record->Kinds().size()));
        for (ItemKind kind : record->Kinds()) w.WriteInt32(static_cast<int32_t>(kind));
        w.WriteCount(static_cast<int32_t>(record->Names().size()));
        for (const std::string& name : record->Names()) w.WriteRequiredString(name);
    });
}

std::shared_ptr<const JournalEntry> RecordSerialisation::ReadRecordType2(SliceReader& reader) {
    int32_t version = reader.ReadInt32();
    auto kind = static_cast<JournalEntryKind>(reader.ReadInt32());
    int64_t sequence = reader.ReadInt64();
    bool hasPrevious = reader.ReadBool();
    std::optional<std::string> previousName = reader.ReadString();
    std::string journalName = reader.ReadRequiredString();
    std::string idC = reader.ReadRequiredString();
    std::optional<std::string> idP = reader.ReadString();
    auto kinds =
        ReadList<ItemKind>(reader, MaxKinds, [](SliceReader& r) { return static_cast<ItemKind>(r.ReadInt32()); });
    auto names = ReadList<std::string>(reader, MaxNames, [](SliceReader& r) { return r.ReadRequiredString(); });
    return JournalEntry::Create(version, kind, sequence, hasPrevious, previousName, journalName, idC, idP, kinds,
                                names);
}

// Frame type 3.

std::vector<uint8_t> RecordSerialisation::WriteRecordType3(const ValidatedEntryRecord* record) {
    if (!record) throw ArgumentNullError("record");
    return WrittenFrame(FrameType::Type3, [&](ByteWriter& w) {
        w.WriteInt32(record->Kind());
        WriteDigestRecord(w, record->Content().get());
        w.WriteCount(static_cast<int32_t>(record->Spans().size()));
        for (const auto& span : record->Spans()) WriteSpanRecord(w, span.get());
        WriteEntryStates(w, record->KindStates());
        WriteSummarySlots(w, record->Maps());
        WriteFootprint(w, record->Footprint().get());
    });
}

std::shared_ptr<const ValidatedEntryRecord> RecordSerialisation::ReadRecordType3(SliceReader& reader) {
    int32_t kind = reader.ReadInt32();
    auto content = ReadDigestRecord(reader);
    auto spans = ReadList<std::shared_ptr<const BoundedSpanRecord>>(reader, MaxSpans, ReadSpanRecord);
    BatchList batches = ReadEntryStates(reader);
    MapList maps = ReadSummarySlots(reader);
    auto footprint = ReadFootprint(reader);
    return ValidatedEntryRecord::Create(kind, std::move(content), spans, batches, maps, std::move(footprint));
}

// Frame type 4.

std::vector<uint8_t> RecordSerialisation::WriteRecordType4(const SizedEntryRecord* record) {
    if (!record) throw ArgumentNullError("record");
    return WrittenFrame(FrameType::Type4, [&](ByteWriter& w) {
        w.WriteInt64(record->Sequence());
        w.WriteRequiredString(record->IdC());
        w.WriteString(record->IdP());
        w.WriteInt32(record->Kind());
        WriteDigestRecord(w, record->Content().get());
        w.WriteRequiredString(record->ContentDigest());
        w.WriteInt32(record->FirstCount());
        w.WriteInt32(record->SecondCount());
        WriteEntryStates(w, record->KindStates());
        WriteSummarySlots(w, record->Maps());
        WriteFootprint(w, record->Footprint().get());
    });
}

std::shared_ptr<const SizedEntryRecord> RecordSerialisation::ReadRecordType4(SliceReader& reader) {
    int64_t sequence = reader.ReadInt64();
    std::string idC = reader.ReadRequiredString();
    std::optional<std::string> idP = reader.ReadString();
    int32_t kind = reader.ReadInt32();
    auto content = ReadDigestRecord(reader);
    std::string contentDigest = reader.ReadRequiredString();
    int32_t firstCount = reader.ReadInt32();
    int32_t secondCount = reader.ReadInt32();
    BatchList batches = ReadEntryStates(reader);
    MapList maps = ReadSummarySlots(reader);
    auto footprint = ReadFootprint(reader);
    return SizedEntryRecord::Create(sequence, idC, idP, kind, std::move(content), contentDigest, firstCount,
                                    secondCount, batches, maps, std::move(footprint));
}

// Frame type 5.

std::vector<uint8_t> RecordSerialisation::WriteRecordType5(const PackageManifest* record) {
    if (!record) throw ArgumentNullError("record");
    return WrittenFrame(FrameType::Type5, [&](ByteWriter& w) {
        w.WriteInt32(record->Version());
        w.WriteRequiredString(record->IdP());
        w.WriteInt64(record->Timestamp().Ticks());
        w.WriteCount(static_cast<int32_t>(record->Items().size()));
        for (const auto& item : record->Items()) WritePackageItem(w, NestedRecord(item));
        w.WriteInt64(record->TotalSize());
    });
}

std::shared_ptr<const PackageManifest> RecordSerialisation::ReadRecordType5(SliceReader& reader) {
    int32_t version = reader.ReadInt32();
    std::string idP = reader.ReadRequiredString();
    // A manifest's timestamp is UTC, so the ticks alone carry it.
    int64_t ticks = reader.ReadInt64();
    auto items = ReadList<std::shared_ptr<const PackageItem>>(reader, MaxItems, ReadPackageItem);
    int64_t totalSize = reader.ReadInt64();
    return PackageManifest::Create(version, idP, StorageTimestamp::Create(ticks, 0), items, totalSize);
}

// Decoding.

ValueOutcome<std::shared_ptr<const JournalHead>> RecordSerialisation::DecodeRecordType1(std::span<const uint8_t> data) {
    return RecordCodec::DecodeFrame<std::shared_ptr<const JournalHead>>(data, FrameType::Type1, SharedType1Reader(),
                                                                        RecordFailureKind);
}

ValueOutcome<std::shared_ptr<const JournalEntry>>
RecordSerialisation::DecodeRecordType2(std::span<const uint8_t> data) {
    return RecordCodec::DecodeFrame<std::shared_ptr<const JournalEntry>>(data, FrameType::Type2, ReadRecordType2,
                                                                         JournalEntryFailureKind);
}

ValueOutcome<std::shared_ptr<const ValidatedEntryRecord>>
RecordSerialisation::DecodeRecordType3(std::span<const uint8_t> data) {
    return RecordCodec::DecodeFrame<std::shared_ptr<const ValidatedEntryRecord>>(data, FrameType::Type3,
                                                                                 ReadRecordType3, RecordFailureKind);
}

ValueOutcome<std::shared_ptr<const SizedEntryRecord>>
RecordSerialisation::DecodeRecordType4(std::span<const uint8_t> data) {
    return RecordCodec::DecodeFrame<std::shared_ptr<const SizedEntryRecord>>(data, FrameType::Type4, ReadRecordType4,
                                                                             RecordFailureKind);
}

ValueOutcome<std::shared_ptr<const PackageManifest>>
RecordSerialisation::DecodeRecordType5(std::span<const uint8_t> data) {
    return RecordCodec::DecodeFrame<std::shared_ptr<const PackageManifest>>(data, FrameType::Type5, ReadRecordType5,
                                                                            RecordFailureKind);
}

// Nested forms.

void RecordSerialisation::WriteDigestRecord(ByteWriter& writer, const ContentDigestRecord* record) {
    const ContentDigestRecord& content = NestedRecord(record);
    writer.WriteInt32(content.Kind());
    writer.WriteRequiredString(content.FirstDigest());
    writer.WriteRequiredString(content.SecondDigest());
    writer.WriteInt32(content.Number());
}

std::shared_ptr<const ContentDigestRecord> RecordSerialisation::ReadDigestRecord(SliceReader& reader) {
    int32_t kind = reader.ReadInt32();
    std::string firstDigest = reader.ReadRequiredString();
    std::string secondDigest = reader.ReadRequiredString();
    int32_t number = reader.ReadInt32();
    return ContentDigestRecord::Create(kind, firstDigest, secondDigest, number);
}

void RecordSerialisation::WriteSpanRecord(ByteWriter& writer, const BoundedSpanRecord* record) {
    const BoundedSpanRecord& span = NestedRecord(record);
    writer.WriteRequiredString(span.Name());
    writer.WriteRequiredString(span.ExpectedName());
    writer.WriteInt32(static_cast<int32_t>(span.Kind()));
    writer.WriteInt64(span.Size());
    writer.WriteRequiredString(span.Digest());
}

std::shared_ptr<const BoundedSpanRecord> RecordSerialisation::ReadSpanRecord(SliceReader& reader) {
    std::string name = reader.ReadRequiredString();
    std::string expectedName = reader.ReadRequiredString();
    auto kind = static_cast<ItemKind>(reader.ReadInt32());
    int64_t size = reader.ReadInt64();
    std::string digest = reader.ReadRequiredString();
    return BoundedSpanRecord::Create(name, expectedName, kind, size, digest);
}

void RecordSerialisation::WriteEntryStates(ByteWriter& writer, const BatchList& batches) {
    writer.WriteCount(static_cast<int32_t>(batches.size()));
    for (const auto& batchPointer : batches) {
        const EntryBatch& batch = NestedRecord(batchPointer);
        writer.WriteInt32(static_cast<int32_t>(batch.GetItemKind()));
        writer.WriteInt32(static_cast<int32_t>(batch.Mode()));
        writer.WriteInt32(static_cast<int32_t>(batch.Phase()));
        WriteOptionalResult(writer, batch.Result());
        writer.WriteCount(static_cast<int32_t>(batch.Blobs().size()));
        for (const auto& blob : batch.Blobs()) WriteBlob(writer, NestedRecord(blob));
        writer.WriteInt32(batch.Count());
    }
}

BatchList RecordSerialisation::ReadEntryStates(SliceReader& reader) {
    return ReadList<std::shared_ptr<const EntryBatch>>(reader, MaxBatches, [](SliceReader& r) {
        auto itemKind = static_cast<ItemKind>(r.ReadInt32());
        auto mode = static_cast<EntryState>(r.ReadInt32());
        auto phase = static_cast<EntryPhase>(r.ReadInt32());
        std::optional<StorageResult> result = ReadOptionalResult(r);
        BlobList blobs = ReadList<std::shared_ptr<const NamedBlobRecord>>(r, MaxBlobs, ReadBlob);
        int32_t count = r.ReadInt32();
        return EntryBatch::Create(itemKind, mode, phase, std::move(result), blobs, count);
    });
}

void RecordSerialisation::WriteOptionalResult(ByteWriter& writer, const std::optional<StorageResult>& result) {
    writer.WriteBool(result.has_value());
    if (!result) return;
    writer.WriteInt32(static_cast<int32_t>(result->Kind()));
    writer.WriteBool(result->Value().has_value());
    if (result->Value()) writer.WriteInt32(static_cast<int32_t>(*result->Value()));
    writer.WriteString(result->Subject());
    writer.WriteInt32(static_cast<int32_t>(result->Code()));
}

std::optional<StorageResult> RecordSerialisation::ReadOptionalResult(SliceReader& reader) {
    if (!reader.ReadBool()) return std::nullopt;
    auto kind = static_cast<ResultKind>(reader.ReadInt32());
    std::optional<ItemKind> value;
    if (reader.ReadBool()) value = static_cast<ItemKind>(reader.ReadInt32());
    std::optional<std::string> subject = reader.ReadString();
    auto code = static_cast<ResultCode>(reader.ReadInt32());
    return StorageResult::Create(kind, value, std::move(subject), code);
}

void RecordSerialisation::WriteSummarySlots(ByteWriter& writer, const MapList& maps) {
    writer.WriteCount(static_cast<int32_t>(maps.size()));
    for (const auto& mapPointer : maps) {
        const StoredMapRecord& map = NestedRecord(mapPointer);
        writer.WriteRequiredString(map.MapKey());
        writer.WriteRequiredString(map.FirstDigest());
        writer.WriteRequiredString(map.SecondDigest());
        writer.WriteInt64(map.StoredSize());
        writer.WriteRequiredString(map.MapId());
        writer.WriteInt32(map.Origin());
        std::vector<uint8_t> summary = RecordFootprint::EncodeSummary(map.Summary().get(), map.SummaryVersion());
        writer.WriteBytes(std::span<const uint8_t>(summary));
        writer.WriteInt32(map.FirstCount());
        writer.WriteInt32(map.SecondCount());
        writer.WriteInt32(map.SummaryVersion());
        writer.WriteInt64(map.EncodedLength());
        writer.WriteInt64(map.TextBytes());
        writer.WriteInt32(map.TextCount());
    }
}

MapList RecordSerialisation::ReadSummarySlots(SliceReader& reader) {
    return ReadList<std::shared_ptr<const StoredMapRecord>>(reader, MaxMaps, [](SliceReader& r) {
        std::string mapKey = r.ReadRequiredString();
        std::string firstDigest = r.ReadRequiredString();
        std::string secondDigest = r.ReadRequiredString();
        int64_t storedSize = r.ReadInt64();
        std::string mapId = r.ReadRequiredString();
        int32_t origin = r.ReadInt32();
        std::vector<uint8_t> bytes = r.ReadBytes(MaxSummaryBytes);
        int32_t innerVersion = 0;
        auto summary = MapSummaryReader::Read(bytes, innerVersion);
        int32_t firstCount = r.ReadInt32();
        int32_t secondCount = r.ReadInt32();
        int32_t summaryVersion = r.ReadInt32();
        if (summaryVersion != innerVersion)
            throw InvalidDataError("A stored map's summary version is not the one inside its summary.");
        int64_t encodedLength = r.ReadInt64();
        int64_t textBytes = r.ReadInt64();
        int32_t textCount = r.ReadInt32();
        return StoredMapRecord::Create(mapKey, firstDigest, secondDigest, storedSize, mapId, origin, std::move(summary),
                                       firstCount, secondCount, summaryVersion, encodedLength, textBytes, textCount);
    });
}

void RecordSerialisation::WriteFootprint(ByteWriter& writer, const RecordFootprint* footprint) {
    const RecordFootprint& f = NestedRecord(footprint);
    writer.WriteInt64(f.EncodedLength());
    writer.WriteInt64(f.TextBytes());
    writer.WriteInt32(f.TextCount());
}

std::shared_ptr<const RecordFootprint> RecordSerialisation::ReadFootprint(SliceReader& reader) {
    int64_t encodedLength = reader.ReadInt64();
    int64_t textBytes = reader.ReadInt64();
    int32_t textCount = reader.ReadInt32();
    return RecordFootprint::Create(encodedLength, textBytes, textCount);
}

} // namespace Veltor::Yarv2

#pragma once

// The five stored records in the byte form of their frames, one record per
// frame type: writers that give the whole frame, readers that take a
// payload field by field and build the record through its own checking
// factory, and the decoders that do both checks at once. Writers and
// readers mirror each other exactly; every list a record can hold, its
// reader takes, so a written record can always be read back.
//
// Readers treat the payload as untrusted bytes: a count reserves room only
// for the elements the remaining bytes can hold, every failure is an error
// of the codec or of a record's checks, and the decoders turn those into
// results.

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"

#include "Veltor.Mods.Yarv2/StorageValues/FrameType.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Veltor::Yarv2 {

class ByteWriter;
class ContentDigestRecord;
class JournalEntry;
class JournalHead;
class PackageManifest;
class SizedEntryRecord;
class SliceReader;

struct RecordSerialisation {
    // The readers' bounds of each list.
    static constexpr int32_t MaxKinds = 5;
    static constexpr int32_t MaxNames = 4096;
    static constexpr int32_t MaxSpans = 4096;
    static constexpr int32_t MaxBatches = 5;
    static constexpr int32_t MaxBlobs = 4096;
    static constexpr int32_t MaxMaps = 256;
    static constexpr int32_t MaxItems = 4096;
    static constexpr int32_t MaxSummaryBytes = 0x4000000;
    // The longest frame there is: a file layer reads a frame whole only
    // after checking that its file is no longer, so a huge or growing file
    // never becomes one allocation.
    static constexpr int64_t MaxFrameBytes =
        RecordCodec::MaxPayload + RecordCodec::HeaderSize + RecordCodec::DigestSize;
    // A damaged journal entry is reported by the journal's reader kind.
    static constexpr int32_t JournalEntryFailureKind = 30;
    static constexpr int32_t RecordFailureKind = 28;

    // The whole frame of each record; ArgumentNullError for an absent one.
    static std::vector<uint8_t> WriteRecordType1(const JournalHead* record);
    static std::vector<uint8_t> WriteRecordType2(const JournalEntry* record);
    static std::vector<uint8_t> WriteRecordType3(const ValidatedEntryRecord* record);
    static std::vector<uint8_t> WriteRecordType4(const SizedEntryRecord* record);
    static std::vector<uint8_t> WriteRecordType5(const PackageManifest* record);

    static std::shared_ptr<const JournalHead> ReadRecordType1(SliceReader& reader);
    static std::shared_ptr<const JournalEntry> ReadRecordType2(SliceReader& reader);
    static std::shared_ptr<const ValidatedEntryRecord> ReadRecordType3(SliceReader& reader);
    static std::shared_ptr<const SizedEntryRecord> ReadRecordType4(SliceReader& reader);
    static std::shared_ptr<const PackageManifest> ReadRecordType5(SliceReader& reader);

    // The type-1 reader as the one object the decoders share, made on first use.
    using Type1Reader = std::function<std::shared_ptr<const JournalHead>(SliceReader&)>;
    static const Type1Reader& SharedType1Reader();

    // The checked frame's record, or the frame's result: a newer version's
    // (35, 0) unchanged, other frame faults and bad payloads with the
    // record's failure kind (30 for journal entries, 28 otherwise).
    static ValueOutcome<std::shared_ptr<const JournalHead>> DecodeRecordType1(std::span<const uint8_t> data);
    static ValueOutcome<std::shared_ptr<const JournalEntry>> DecodeRecordType2(std::span<const uint8_t> data);
    static ValueOutcome<std::shared_ptr<const ValidatedEntryRecord>> DecodeRecordType3(std::span<const uint8_t> data);
    static ValueOutcome<std::shared_ptr<const SizedEntryRecord>> DecodeRecordType4(std::span<const uint8_t> data);
    static ValueOutcome<std::shared_ptr<const PackageManifest>> DecodeRecordType5(std::span<const uint8_t> data);

    // Nested forms. Writers raise NullReferenceError for an absent nested
    // record.
    static void WriteDigestRecord(ByteWriter& writer, const ContentDigestRecord* record);
    static std::shared_ptr<const ContentDigestRecord> ReadDigestRecord(SliceReader& reader);
    static void WriteSpanRecord(ByteWriter& writer, const BoundedSpanRecord* record);
    static std::shared_ptr<const BoundedSpanRecord> ReadSpanRecord(SliceReader& reader);
    static void WriteEntryStates(ByteWriter& writer, const BatchList& batches);
    static BatchList ReadEntryStates(SliceReader& reader);
    static void WriteOptionalResult(ByteWriter& writer, const std::optional<StorageResult>& result);
    static std::optional<StorageResult> ReadOptionalResult(SliceReader& reader);
    // Each summary as its canonical bytes at the slot's own version.
    static void WriteSummarySlots(ByteWriter& writer, const MapList& maps);
    static MapList ReadSummarySlots(SliceReader& reader);
    static void WriteFootprint(ByteWriter& writer, const RecordFootprint* footprint);
    static std::shared_ptr<const RecordFootprint> ReadFootprint(SliceReader& reader);
};

} // namespace Veltor::Yarv2

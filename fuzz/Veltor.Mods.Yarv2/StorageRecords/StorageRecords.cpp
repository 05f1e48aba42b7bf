// Bytes as a stored record frame: the first byte picks the frame type (its
// value mod 5, plus 1) and whether the rest is a whole frame (high bit
// clear) or a payload that gets a frame with a fresh digest (high bit set),
// so that the payload readers are reached past the digest check. Decoding answers a record or a
// result and never raises, and a decoded record written again gives exactly
// the payload it was read from.

#include "Veltor.Mods.Yarv2/StorageRecords/Codec/RecordSerialisation.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/PackageManifest.h"

#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace StorageRecords {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

// The store's own item names by kind, and names ending ".map" as kind 4:
// what the seeds' records are made of.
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

template <typename Decode, typename Write>
void DecodeAndRewrite(std::span<const uint8_t> frame, Decode&& decode, Write&& write) {
    auto outcome = decode(frame);
    if (!outcome.Succeeded()) return;
    std::vector<uint8_t> again = write(outcome.Value().get());
    Check(std::equal(again.begin(), again.end(), frame.begin(), frame.end()));
}

void Run(std::span<const uint8_t> data) {
    static const SeedFileLayer seam;
    static const bool installed = (FileLayerSeam::Install(seam), true);
    (void)installed;
    if (data.empty()) return;
    auto type = static_cast<FrameType>(data[0] % 5 + 1);
    std::span<const uint8_t> rest = data.subspan(1);
    std::vector<uint8_t> framed;
    if (data[0] & 0x80) {
        if (rest.size() > static_cast<size_t>(RecordCodec::MaxPayload)) return;
        framed = RecordCodec::FrameBuilder(type, rest);
        rest = framed;
    }
    using RS = RecordSerialisation;
    switch (type) {
    case FrameType::Type1: DecodeAndRewrite(rest, RS::DecodeRecordType1, RS::WriteRecordType1); break;
    case FrameType::Type2: DecodeAndRewrite(rest, RS::DecodeRecordType2, RS::WriteRecordType2); break;
    case FrameType::Type3: DecodeAndRewrite(rest, RS::DecodeRecordType3, RS::WriteRecordType3); break;
    case FrameType::Type4: DecodeAndRewrite(rest, RS::DecodeRecordType4, RS::WriteRecordType4); break;
    case FrameType::Type5: DecodeAndRewrite(rest, RS::DecodeRecordType5, RS::WriteRecordType5); break;
    }
}

} // namespace StorageRecords

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StorageRecords::Run(std::span<const uint8_t>(data, size));
    return 0;
}

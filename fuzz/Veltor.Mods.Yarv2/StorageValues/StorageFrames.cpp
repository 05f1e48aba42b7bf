// Bytes as a stored frame: the checker answers the payload, a view inside
// the bytes whose length and the header agree, or a frame result; the
// decoder answers a record or a result of its failure kind (or of a newer
// version), and no error of the codec or of a record's checks escapes it.
// A second pass repairs the digest after mutation, so that the payload
// reader sees bytes the digest no longer stops.

#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"

#include "FuzzSupport.h"

#include <openssl/sha.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace StorageFrames {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

// A record of the shape the library's readers have: plain fields, a
// required text, a counted list and a member check of its own.
struct Sample {
    int64_t Stamp = 0;
    std::string Name;
    std::vector<uint8_t> Blob;
};

Sample ReadSample(SliceReader& reader) {
    Sample sample;
    sample.Stamp = reader.ReadInt64();
    sample.Name = reader.ReadRequiredString();
    if (reader.ReadBool()) reader.ReadString();
    int32_t count = reader.ReadCount(16);
    for (int32_t i = 0; i < count; ++i) reader.ReadInt32();
    sample.Blob = reader.ReadBytes(4096);
    if (sample.Stamp < 0) throw ArgumentOutOfRangeError("stamp");
    return sample;
}

void Run(std::span<const uint8_t> bytes) {
    for (uint8_t t = 1; t <= 5; ++t) {
        auto type = static_cast<FrameType>(t);
        auto checked = RecordCodec::FrameChecker(bytes, type);
        if (checked.Succeeded()) {
            auto payload = checked.Value();
            Check(bytes.size() == payload.size() + 49);
            Check(payload.data() == bytes.data() + 17);
        } else {
            ResultKind kind = checked.Error().Kind();
            Check(kind == ResultKind::Frame || kind == ResultKind::FrameVersion);
        }
        int32_t failureKind = t == 2 ? 30 : 28;
        auto decoded = RecordCodec::DecodeFrame<Sample>(bytes, type, ReadSample, failureKind);
        if (!decoded.Succeeded()) {
            int32_t kind = static_cast<int32_t>(decoded.Error().Kind());
            Check(kind == failureKind || kind == 35);
        } else {
            Check(checked.Succeeded());
        }
    }
}

} // namespace StorageFrames

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    StorageFrames::Run(bytes);
    if (size >= 49) {
        size_t body = size - 32;
        SHA256(bytes.data(), body, bytes.data() + body);
        StorageFrames::Run(bytes);
    }
    return 0;
}

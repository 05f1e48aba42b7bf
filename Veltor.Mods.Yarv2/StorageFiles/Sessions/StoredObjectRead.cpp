#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StoredObjectRead.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Reading/IncrementalDigest.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/SizedReadStream.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Codec/RecordSerialisation.h"

#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <array>
#include <functional>

namespace Veltor::Yarv2 {

namespace {

// Feeds the stream to the sink in pieces; false unless it gave exactly the
// expected length (and no more). The stream is closed whatever happens.
bool CopyStoredStream(Stream& stream, int64_t expected, const std::function<void(std::span<const uint8_t>)>& sink) {
    struct Closer {
        Stream& stream;
        ~Closer() {
            try {
                stream.Close();
            } catch (const Error&) {
            }
        }
    } closer{stream};
    try {
        std::array<uint8_t, 65536> piece;
        int64_t total = 0;
        while (true) {
            const int32_t got = stream.Read(piece);
            if (got <= 0) break;
            total += got;
            if (total > expected) return false;
            sink(std::span<const uint8_t>(piece.data(), static_cast<size_t>(got)));
        }
        return total == expected;
    } catch (const IoError&) {
        return false;
    }
}

} // namespace

StorageResult ReadCheckFailure() { return StorageResult::Kind27Code12(); }

std::string FrameDigestHex(std::span<const uint8_t> bytes) {
    std::string hex;
    for (uint8_t b : RecordCodec::FrameDigest(bytes)) hex += fmt::format("{:02x}", b);
    return hex;
}

StoredObjectRead StoredObjectRead::Read(StorageRoot& root, const EntryHandle* lease, const OperationRecord& record) {
    StoredObjectRead read;
    auto opened = root.OpenRead(lease, record);
    if (!opened.Succeeded()) {
        read.OpenError = opened.Error();
        return read;
    }
    const SizedReadStream& stream = opened.Value();
    const int64_t length = stream.Length();
    bool whole = false;
    if (length >= 0 && length <= RecordSerialisation::MaxFrameBytes) {
        read.Bytes.reserve(static_cast<size_t>(length));
        whole = CopyStoredStream(*stream.Source(), length, [&](std::span<const uint8_t> piece) {
            read.Bytes.insert(read.Bytes.end(), piece.begin(), piece.end());
        });
    } else {
        stream.Source()->Close();
    }
    if (!whole) {
        read.Bytes.clear();
        read.Status = StorageRoot::GenericFailure();
    }
    return read;
}

StoredObjectRead StoredObjectRead::Digest(StorageRoot& root, const EntryHandle* lease, const OperationRecord& record,
                                          std::string& digest) {
    digest.clear();
    StoredObjectRead read;
    auto opened = root.OpenRead(lease, record);
    if (!opened.Succeeded()) {
        read.OpenError = opened.Error();
        return read;
    }
    IncrementalDigest running;
    const SizedReadStream& stream = opened.Value();
    if (CopyStoredStream(*stream.Source(), stream.Length(),
                         [&](std::span<const uint8_t> piece) { running.Append(piece); }))
        digest = running.HexSoFar();
    else
        read.Status = StorageRoot::GenericFailure();
    return read;
}

} // namespace Veltor::Yarv2

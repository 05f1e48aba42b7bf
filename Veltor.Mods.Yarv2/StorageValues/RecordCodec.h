#pragma once

// The framed container every stored record travels in: a 17-byte header
// (magic, type, version 1, payload length), the payload and a SHA-256
// digest of everything before it. The digest finds damage, not tampering:
// anyone can write a frame whose digest matches, so nothing here makes a
// frame authentic. A checked frame's faults come back as results, never as
// errors, so a damaged or foreign file is an ordinary outcome.

#include "Veltor.Mods.Yarv2/StorageValues/FrameType.h"
#include "Veltor.Mods.Yarv2/StorageValues/SliceReader.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include "Veltor.Game/Support/Errors.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Yarv2 {

class RecordCodec {
public:
    static constexpr std::array<uint8_t, 4> FrameMagic{'V', 'S', 'F', 'R'};
    static constexpr int32_t HeaderSize = 17;
    static constexpr int32_t DigestSize = 32;
    static constexpr int64_t MaxPayload = 0x8000000;

    // Little-endian stores and loads, each byte bounds-checked
    // (IndexOutOfRangeError at the first byte that does not fit).
    static void WriteInt32LE(std::span<uint8_t> bytes, int32_t index, int32_t value);
    static void WriteInt64LE(std::span<uint8_t> bytes, int32_t index, int64_t value);
    static int32_t ReadInt32LE(std::span<const uint8_t> bytes, int32_t index);
    static int64_t ReadInt64LE(std::span<const uint8_t> bytes, int32_t index);

    // The whole frame. ArgumentOutOfRangeError for an undefined type or a
    // payload above 134217728 bytes.
    static std::vector<uint8_t> FrameBuilder(FrameType type, std::span<const uint8_t> payload);
    // The payload, as a view into data, or the result of the first failing
    // check. ArgumentOutOfRangeError for an undefined expected type.
    static ValueOutcome<std::span<const uint8_t>> FrameChecker(std::span<const uint8_t> data, FrameType expected);
    // The digest a frame ends with, over any bytes; other small files of the
    // store seal themselves with it too.
    static std::array<uint8_t, DigestSize> FrameDigest(std::span<const uint8_t> bytes);

    static StorageResult NewResult(int32_t kind, int32_t code) {
        return StorageResult::Create(static_cast<ResultKind>(kind), {}, {}, static_cast<ResultCode>(code));
    }
    static ValueOutcome<std::span<const uint8_t>> FrameError(int32_t code) {
        return ValueOutcome<std::span<const uint8_t>>::Failure(NewResult(28, code));
    }

    // The checked frame's record, read by reader from the payload, which it
    // must consume exactly. A newer version's result passes unchanged, any
    // other check's result takes failureKind; bad payload bytes (the
    // codec's errors, and the argument errors of the record's own checks)
    // give failureKind with code 7. Other errors are the caller's.
    template <typename T, typename Reader>
    static ValueOutcome<T> DecodeFrame(std::span<const uint8_t> data, FrameType type, Reader&& reader,
                                       int32_t failureKind) {
        ValueOutcome<std::span<const uint8_t>> checked = FrameChecker(data, type);
        if (!checked.Succeeded()) {
            const StorageResult& error = checked.Error();
            if (error.Kind() == ResultKind::FrameVersion) return ValueOutcome<T>::Failure(error);
            return ValueOutcome<T>::Failure(NewResult(failureKind, static_cast<int32_t>(error.Code())));
        }
        try {
            SliceReader slice = SliceReader::Init(checked.Value());
            T record = reader(slice);
            slice.ExpectEnd();
            return ValueOutcome<T>::Success(std::move(record));
        } catch (const InvalidDataError&) {
        } catch (const EndOfStreamError&) {
        } catch (const ArgumentError&) {
        }
        return ValueOutcome<T>::Failure(NewResult(failureKind, static_cast<int32_t>(ResultCode::Malformed)));
    }
};

} // namespace Veltor::Yarv2

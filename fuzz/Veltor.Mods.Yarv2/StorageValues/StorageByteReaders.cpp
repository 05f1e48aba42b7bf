// Scripted reads over bytes with both readers of the storage codec: the
// first byte says how many script bytes follow, each picks a read, and the
// rest is the data. A read either answers or raises invalid data or end of
// data; nothing else escapes, and the position never passes the length.

#include "Veltor.Mods.Yarv2/StorageValues/ByteReader.h"
#include "Veltor.Mods.Yarv2/StorageValues/SliceReader.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace StorageByteReaders {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

// The first read that raises ends the script, so later script bytes run only while every read
// before them has answered.
void RunSlice(std::span<const uint8_t> script, std::span<const uint8_t> data) {
    SliceReader reader = SliceReader::Init(data);
    try {
        for (uint8_t op : script) {
            switch (op % 8) {
            case 0: reader.ReadInt32(); break;
            case 1: reader.ReadInt64(); break;
            case 2: reader.ReadBool(); break;
            // The script byte doubles as the limit, here 3, 11 and so on up to 251.
            case 3: reader.ReadCount(op); break;
            case 4: reader.ReadString(); break;
            case 5: reader.ReadRequiredString(); break;
            // Limits run from 96 (op 6) to 4064 (op 254).
            case 6: reader.ReadBytes(op * 16); break;
            default: reader.ExpectEnd(); break;
            }
            Check(reader.Position() >= 0 && reader.Position() <= reader.Length());
        }
    } catch (const InvalidDataError&) {
    } catch (const EndOfStreamError&) {
    }
    // Also reached after a raise, so a failed read may not leave the position outside the data
    // either.
    Check(reader.Position() >= 0 && reader.Position() <= reader.Length());
}

// Taking the remainder by nine makes the same script pick other reads than in RunSlice: byte 16 is
// an Int32 there and a packed cell here.
void RunWhole(std::span<const uint8_t> script, std::span<const uint8_t> data) {
    ByteReader reader = ByteReader::Create(data);
    // The sign is tested first, because a negative position would turn into a huge number in the
    // cast.
    auto inside = [&] { return reader.Position() >= 0 && static_cast<size_t>(reader.Position()) <= data.size(); };
    try {
        for (uint8_t op : script) {
            switch (op % 9) {
            case 0: reader.ReadByte(); break;
            case 1: reader.ReadBool(); break;
            case 2: reader.ReadInt32(); break;
            case 3: reader.ReadCount(op); break;
            case 4: reader.ReadString(); break;
            case 5: reader.ReadRequiredString(); break;
            case 6: reader.ReadStringList(op % 64); break;
            case 7: {
                PackedCell cell = reader.ReadPackedCell();
                // The bounds are those of a signed 12-bit number, and they must hold for any input
                // bytes.
                Check(cell.X() >= -2048 && cell.X() <= 2047 && cell.Y() >= -2048 && cell.Y() <= 2047);
                break;
            }
            // Only op values with remainder 8 get here: 17 is odd and expects the header, 8 and 26
            // are even and expect the end.
            default: op & 1 ? reader.ExpectSummaryHeader() : reader.ExpectEnd(); break;
            }
            Check(inside());
        }
    } catch (const InvalidDataError&) {
    } catch (const EndOfStreamError&) {
    }
    Check(inside());
}

} // namespace StorageByteReaders

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::span<const uint8_t> input(data, size);
    // The return for empty input keeps size - 1 from wrapping. A script has at most 31 bytes and
    // never runs past the input: with ten bytes and a first byte of 47, the remainder 15 is cut to
    // 9 and no data is left.
    size_t scriptLength = std::min<size_t>(input[0] % 32, size - 1);
    auto script = input.subspan(1, scriptLength);
    auto bytes = input.subspan(1 + scriptLength);
    StorageByteReaders::RunSlice(script, bytes);
    StorageByteReaders::RunWhole(script, bytes);
    return 0;
}

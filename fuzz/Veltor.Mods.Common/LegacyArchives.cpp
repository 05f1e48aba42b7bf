// Arbitrary bytes through the legacy readers, the first byte choosing
// which: implode decompression, the install archive (probe, tables, every
// entry), the install cabinet (header and two volumes cut from the input,
// every key), the cabinet (every entry) and INI text. Only the readers'
// own errors may leave, and no output grows past its cap.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Migration/CabinetArchiveReader.h"
#include "Veltor.Mods.Common/Migration/ImplodeDecoder.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Migration/InstallArchiveLoader.h"
#include "Veltor.Mods.Common/Migration/InstallCabinetReader.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Bytes = std::vector<uint8_t>;

// 1 << 20 is 1,048,576 bytes. Decompress takes it as its limit and the check after the call holds
// the output to the same number, so both must go on using this one constant.
constexpr int64_t OutputCap = 1 << 20;

// Swallows the error types listed below and lets anything else leave the fuzz entry, which ends
// the process and gets reported. Calls nest: an inner one ends a single entry, an outer one ends
// the whole case. A type added here becomes acceptable for every reader at once.
template <class F>
void Readers(F&& f) {
    try {
        f();
    } catch (const InvalidDataError&) {
    } catch (const EndOfStreamError&) {
    } catch (const NotSupportedError&) {
    } catch (const KeyNotFoundError&) {
    } catch (const IndexOutOfRangeError&) {
    } catch (const FileNotFoundError&) {
    } catch (const ArgumentError&) {
    } catch (const InvalidOperationError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    if (size == 0) return 0;
    // The choosing byte is left out. An input of one byte gives an empty vector, so each reader
    // also meets an empty stream.
    const Bytes bytes(data + 1, data + size);
    // A byte of 7 gives 7 % 5 = 2, the install cabinet. Changing the divisor or the case order
    // gives saved inputs another reader.
    switch (data[0] % 5) {
    case 0:
        Readers([&] {
            MemoryStream in(bytes, false), out;
            ImplodeDecoder::Decompress(in, out, {}, OutputCap);
            Fuzzing::Check(out.Length() <= OutputCap);
        });
        break;
    case 1:
        Readers([&] {
            std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(bytes, false);
            InstallArchiveLoader loader;
            std::shared_ptr<ContentPackage> package;
            // The loader gets the owning pointer itself and may take it. When it refuses, the
            // stream must still be here and back at 0, as the next check demands.
            if (!loader.TryParsePackage(stream, "fuzz", nullptr, package)) {
                Fuzzing::Check(stream != nullptr && stream->Position() == 0);
                return;
            }
            for (const std::string& name : package->Contents()) Readers([&] { package->GetStream(name); });
        });
        break;
    case 2:
        Readers([&] {
            // The last volume takes the remainder: 11 bytes split into 3, 3 and 5. Below three
            // bytes the header and the first volume are empty.
            const std::size_t third = bytes.size() / 3;
            MemoryStream header(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(third)), false);
            MemoryStream one(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(third),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(2 * third)),
                             false);
            MemoryStream two(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(2 * third), bytes.end()), false);
            // The reader is handed the volumes' addresses, so they are declared first and outlive
            // it.
            InstallCabinetReader reader(header, {{0, &one}, {1, &two}});
            for (const auto& [key, file] : reader.Index())
                Readers([&, &key = key] {
                    MemoryStream out;
                    reader.ExtractFile(key, out);
                });
        });
        break;
    case 3:
        Readers([&] {
            CabinetArchiveReader reader(std::make_unique<MemoryStream>(bytes, false));
            for (const std::string& name : reader.EntryNames())
                Readers([&] {
                    MemoryStream out;
                    reader.ExtractFile(name, out);
                });
        });
        break;
    default:
        Readers([&] {
            IniFile ini(std::make_unique<MemoryStream>(bytes, false));
            for (const IniSection* section : ini.Sections()) Fuzzing::Check(section != nullptr);
        });
        break;
    }
    return 0;
}

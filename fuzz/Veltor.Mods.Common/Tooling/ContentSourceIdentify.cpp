// Bytes as identification files and catalogue lines. The input is split at
// the first zero byte: the bytes before it become the file "a.bin" of a
// source folder (which also holds a folder "dir"), the rest is read twice:
// as the data-tree text of an identification node, and as a catalogue file.
//
// Identification is a bool and never raises, whatever the offsets, lengths
// and digests say, and a node naming only "a.bin" with its own digest is
// present. The catalogue readers give pairs whose key holds no quote, the
// table holds exactly the keys of the pairs, and nothing but the file
// errors may leave them.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Mods.Common/Tooling/Install/ContentSourceDefinition.h"
#include "Veltor.Mods.Common/Tooling/Install/KeyValueFileReader.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Fuzzing::Check;

const Veltor::Testing::TempDirectory& Folder() {
    static const Veltor::Testing::TempDirectory folder = [] {
        Fuzzing::PreferMemoryTempFolder();
        return Veltor::Testing::TempDirectory();
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view file = Fuzzing::TakePart(text);
    const std::filesystem::path root = Folder().Path();
    std::filesystem::create_directories(root / "dir");
    WriteFile(root / "a.bin", file);

    ContentSourceDefinition source;
    bool parsed = Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>(
        [&] { source.IdentificationFiles = TextNode(SharedText(), ParseTextString(text, "fuzz", true)); });
    if (parsed) (void)ContentSourceDefinition::IsPresentAt(root.string(), source);

    ContentSourceDefinition own;
    own.IdentificationFiles =
        TextNode(SharedText(), ParseTextString("a.bin: " + HashHexOfText(file) + "\n", "own", true));
    Check(ContentSourceDefinition::IsPresentAt(root.string(), own));

    WriteFile(root / "catalogue.vdf", text);
    const auto pairs = KeyValueFileReader::ReadPairs(root / "catalogue.vdf");
    const auto table = KeyValueFileReader::ReadTable(root / "catalogue.vdf");
    for (const ListingEntry& pair : pairs) {
        Check(pair.Name.find('"') == std::string::npos);
        Check(table.contains(pair.Name));
    }
    Check(table.size() <= pairs.size());
    return 0;
}

// Arbitrary bytes as the players section of a map: the top-level entries
// are read as a player set. Only the engine's own errors may come out.
// Whatever reads and can be written is written, read again and must save
// to the same entries.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;

using Veltor::Fuzzing::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const MapPlayerSet set(ParseTextString(text, "fuzz", true));
        const std::vector<TextEntry> saved = set.ToEntries();
        std::string written;
        try {
            written = WriteTextNodesToString(saved);
        } catch (const ArgumentError&) {
            return 0; // a text the writer cannot put on a line
        }
        const MapPlayerSet again(ParseTextString(written, "again", true));
        Check(again.Players().Count() == set.Players().Count());
        Check(again.ToEntries() == saved);
    } catch (const Error&) {
    }
    return 0;
}

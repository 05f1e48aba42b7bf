// Arbitrary bytes as the players section of a map: the top-level entries
// are read as a player set. Only the documented errors may come out (the
// parser's and the loader's). Whatever reads and can be written is written
// and read again: it reads back as the set it was written from, and saves
// to the same entries and the same text.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;

using Veltor::Fuzzing::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<MapPlayerSet> set;
    // The parser's and the loader's errors, and ArgumentError ("key") for a
    // reference without a name or two of one name.
    if (!Fuzzing::Attempt<Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>>(
            [&] { set.emplace(ParseTextString(text, "fuzz", true)); }))
        return 0;
    std::string written;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ArgumentError>>(
            [&] { written = WriteTextNodesToString(set->ToEntries()); }))
        return 0; // a text the writer cannot put on a line
    const MapPlayerSet once(ParseTextString(written, "once", true));
    Check(once.Players().Count() == set->Players().Count());
    const std::vector<TextEntry> saved = once.ToEntries();
    Check(saved == set->ToEntries());
    const std::string rewritten = WriteTextNodesToString(saved);
    Check(rewritten == written);
    const MapPlayerSet twice(ParseTextString(rewritten, "twice", true));
    Check(twice.ToEntries() == saved);
    return 0;
}

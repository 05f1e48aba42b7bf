// Bytes as a whole map package: the first byte picks the content's grid (bit
// 0: diamond cells with heights), the rest up to the first zero byte is the
// map's text file, up to the second its translation file, the rest its
// binary cell file. GridMap loading reads the text's fields, checks the
// format version and the size, builds the rules from the map's sections and
// reads the cells; the map's translations (its eighth section, with its
// embedded texts and the files it lists) are then loaded as the content
// loads them for a match. Only the documented errors may come out:
// ContentError for a map or a translation it refuses, EndOfStreamError for a
// cell section past the file's end, the loader's errors for a header value
// that does not convert, FileNotFoundError for a listed translation file the
// map does not hold. A map that loads saves to files that load to the same
// map, whose own save is the same bytes.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "LargeInputs.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

// A map it refuses, a cell section past the end, and the loader's errors
// for a header value that does not convert.
using MapErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<EndOfStreamError>>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    static const Veltor::Testing::TestMapContent flat("");
    static const Veltor::Testing::TestMapContent hilly("Type: Diamond\nMaximumTerrainHeight: 4\n");
    if (size == 0) return 0;
    const Veltor::Testing::TestMapContent& content = (data[0] & 1) ? hilly : flat;
    const uint8_t* begin = data + 1;
    const uint8_t* end = data + size;
    const uint8_t* textEnd = std::find(begin, end, uint8_t{0});
    const uint8_t* ftlBegin = textEnd == end ? end : textEnd + 1;
    const uint8_t* ftlEnd = std::find(ftlBegin, end, uint8_t{0});
    const std::string text(begin, textEnd);
    const std::string translations(ftlBegin, ftlEnd);
    const std::string binary(ftlEnd == end ? end : ftlEnd + 1, end);

    std::unique_ptr<GridMap> map;
    if (!Fuzzing::Attempt<MapErrors>([&] {
            map = GridMap::Load(content,
                                Veltor::Testing::Package("maps/fuzz", {{std::string(GridMap::TextFileName), text},
                                                                       {std::string(GridMap::BinaryFileName), binary},
                                                                       {"map.ftl", translations}}));
        }))
        return 0;
    Check(map->Width() > 0 && map->Height() > 0);

    const MapFileView files(*map);
    Localization localization;
    const std::vector<std::string> none;
    if (Fuzzing::Attempt<Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<FileNotFoundError>>>(
            [&] { localization.Initialize("en", none, files, map->SectionNode8 ? &*map->SectionNode8 : nullptr); }))
        (void)localization.LocalizeText("map-title");

    std::string written;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ArgumentError>>(
            [&] { written = WriteTextNodesToString(map->SaveTextEntries()); }))
        return 0; // a text the writer cannot put on a line
    const std::vector<uint8_t> cells = map->SaveBinaryData();
    std::unique_ptr<GridMap> again = GridMap::Load(content, Veltor::Testing::MapPackage(written, cells));
    Check(again->Width() == map->Width() && again->Height() == map->Height());
    Check(again->SaveBinaryData() == cells);
    Check(WriteTextNodesToString(again->SaveTextEntries()) == written);
    return 0;
}

// Arbitrary bytes as a map's binary cell data. The first byte chooses the
// grid type, the highest terrain height and whether the map's size is the
// one the data claims (so that the sections are reached) or a small one of
// its own; the rest is the file. Only the documented errors may come out
// (ContentError, EndOfStreamError), and what is read must keep to the
// limits and write back to data that reads the same.

#include "Veltor.Game/Map/MapBinaryData.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"
#include "LargeInputs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    std::vector<uint8_t> file(data + 1, data + size);
    const int32_t gridType = flags & 1;
    const auto maximumHeight = static_cast<uint8_t>((flags >> 2) & 7);
    int32_t width = 1 + ((flags >> 5) & 7), height = 1 + ((flags >> 2) & 15);
    if ((flags & 2) != 0 && file.size() >= 5) {
        width = file[1] | file[2] << 8;
        height = file[3] | file[4] << 8;
        // Large claimed sizes only allocate large grids; keep runs fast.
        if (static_cast<int64_t>(width) * height > 1 << 16) return 0;
    }
    std::optional<Veltor::MapCellLayers> read;
    Veltor::MemoryStream stream(std::move(file), false);
    if (!Veltor::Fuzzing::Attempt<Veltor::Fuzzing::ErrorKinds<Veltor::ContentError, Veltor::EndOfStreamError>>(
            [&] { read.emplace(Veltor::MapBinaryData::Read(stream, gridType, width, height, maximumHeight)); }))
        return 0;
    const Veltor::MapCellLayers& layers = *read;
    Check(layers.Tiles->Width() == width && layers.Tiles->Height() == height);
    Check(layers.Resources->Size() == layers.Tiles->Size() && layers.Heights->Size() == layers.Tiles->Size());
    for (uint8_t h : *layers.Heights) Check(h <= maximumHeight);
    std::vector<uint8_t> written =
        Veltor::MapBinaryData::Write(2, *layers.Tiles, *layers.Resources, layers.Heights.get());
    Veltor::MemoryStream again(written, false);
    Veltor::MapCellLayers back = Veltor::MapBinaryData::Read(again, gridType, width, height, maximumHeight);
    Check(std::equal(back.Tiles->begin(), back.Tiles->end(), layers.Tiles->begin()));
    Check(std::equal(back.Resources->begin(), back.Resources->end(), layers.Resources->begin()));
    Check(std::equal(back.Heights->begin(), back.Heights->end(), layers.Heights->begin()));
    return 0;
}

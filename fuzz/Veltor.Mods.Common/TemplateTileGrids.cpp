// Arbitrary bytes as a tile grid for the cell lookup component: up to four
// span templates of 1 x 1 to 20 x 20 tiles (sizes from the first bytes),
// then a 16 x 16 map whose first 12 x 12 cells take one of them (or plain
// ground) with a tile index from the bytes. The world load must end, convert
// every cell at most once and map each converted cell back to its own
// section; nothing may raise.
//
// Nearly every painted cell becomes a section entity of its own, and making
// and dropping those is most of an input's time. The painted corner still
// reaches every edge the conversion clips at: a tile index puts its
// template's origin above or left of the map, and a template of up to 20
// tiles reaches past its right and bottom edges.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/CellPositionConfig.h"
#include "Veltor.Mods.Common/Spans/CellLookupComponent.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"

#include "Veltor.Mods.Common/Spans/SpanMapFixture.h"

#include "FuzzSupport.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <string>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

template <class T>
std::shared_ptr<ComponentConfig> Borrowed(T& config) {
    return std::shared_ptr<ComponentConfig>(&config, [](ComponentConfig*) {});
}

} // namespace

// A world that loads reaches tens of thousands of features.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::KeepRareFeaturesFew(argc, argv);
    return 0;
}

// The painted corner of the map, in cells a side.
constexpr int32_t PaintedSide = 12;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::size_t at = 0;
    const auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    const int32_t count = next() % 4 + 1;
    std::array<std::pair<int32_t, int32_t>, 4> sizes{};
    std::string templates = "\tGround:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tImages: t.png\n"
                            "\t\tTileEntries:\n\t\t\t0: Plain\n";
    for (int32_t j = 0; j < count; ++j) {
        sizes[static_cast<std::size_t>(j)] = {next() % 20 + 1, next() % 20 + 1};
        templates +=
            fmt::format("\tT{0}:\n\t\tTemplateId: {0}\n\t\tTemplateSize: {1},{2}\n\t\tImages: t.png\n"
                        "\t\tTileEntries:\n\t\t\t0: Plain\n",
                        10 + j, sizes[static_cast<std::size_t>(j)].first, sizes[static_cast<std::size_t>(j)].second);
    }

    Common::Testing::SpanMapWorld w;
    w.tileSet = ::Veltor::Testing::ReadTileSet(::Veltor::Testing::TileSetText(templates));
    HealthConfig health;
    health.HitPoints = 100;
    SpanSectionConfig span;
    uint16_t* slots[] = {&span.Template, &span.DamagedTemplate, &span.DestroyedTemplate, &span.DestroyedFirstTemplate};
    for (int32_t j = 0; j < count; ++j) *slots[j] = static_cast<uint16_t>(10 + j);
    span.FirstNeighbourOffset = CellOffset(-1, 0);
    span.SecondNeighbourOffset = CellOffset(1, 0);
    CellPositionConfig position;
    w.AddDescriptor("span", {Borrowed(health), Borrowed(span), Borrowed(position)});
    w.Start();
    for (int32_t v = 0; v < PaintedSide; ++v)
        for (int32_t u = 0; u < PaintedSide; ++u) {
            const uint8_t choice = next();
            const uint8_t index = next();
            const int32_t j = choice % (count + 1);
            if (j == count) continue;
            const auto [tw, th] = sizes[static_cast<std::size_t>(j)];
            w.Map().Tiles().Set(PackedCell(u, v),
                                TerrainTileRef(static_cast<uint16_t>(10 + j), static_cast<uint8_t>(index % (tw * th))));
        }

    CellLookupComponentConfig config;
    config.EntityTypes = {"span"};
    CellLookupComponent lookup(w.World(), config);
    lookup.WorldLoaded(w.World());

    std::unordered_set<PackedCell> seen; // membership only
    std::size_t converted = 0;
    for (const auto& [id, entity] : w.World().EntitiesById()) {
        if (entity == nullptr) continue;
        const SpanSection* section = entity->GetOrDefault<SpanSection>();
        if (section == nullptr) continue;
        for (PackedCell cell : section->Region()) {
            Fuzzing::Check(seen.insert(cell).second);
            Fuzzing::Check(lookup.Get(cell) == section);
        }
    }
    for (int32_t v = 0; v < 16; ++v)
        for (int32_t u = 0; u < 16; ++u)
            if (lookup.Get(PackedCell(u, v)) != nullptr) ++converted;
    Fuzzing::Check(converted == seen.size());
    return 0;
}

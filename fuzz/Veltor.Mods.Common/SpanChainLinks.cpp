// Arbitrary bytes as span links: up to 16 sections with generated
// neighbours on either side (cycles, self links and one-sided links
// included) and generated hit points; then chain walks, the combined state,
// holders and repair and demolition waves from generated starts, and 200
// ticks. Every walk and every wave must end; nothing may raise. The bytes
// after the first 64 are also loaded as the settings of the sections, the
// span pieces, the producer mark and the gathering point, which may refuse
// them with the data-tree errors only.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMarkConfig.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"
#include "Veltor.Mods.Common/Spans/RaisedSpanPieceConfig.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"
#include "Veltor.Mods.Common/Spans/TerrainSpanPieceConfig.h"

#include "Veltor.Mods.Common/Spans/SpanMapFixture.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    if (size < 1) return 0;
    if (size > 64) {
        std::string_view text(reinterpret_cast<const char*>(data) + 64, size - 64);
        SpanSectionConfig section;
        RaisedSpanPieceConfig raised;
        TerrainSpanPieceConfig ground;
        ExclusiveProducerMarkConfig mark;
        GatheringPointConfig point;
        for (Object* loaded : std::initializer_list<Object*>{&section, &raised, &ground, &mark, &point})
            Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
                for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
                    TypedObjectLoader::LoadFieldsFromTextNode(*loaded, entry.Node());
                    break;
                }
            });
    }

    std::size_t at = 0;
    const auto next = [&]() -> uint8_t { return at < size && at < 64 ? data[at++] : 0; };
    const int32_t count = next() % 16 + 1;

    Common::Testing::SpanMapWorld w;
    w.Start();
    SpanSectionConfig config;
    config.UsesNeighbourTemplates = (data[0] & 0x80) != 0;
    config.ChainDelay = data[0] & 3;
    config.Template = 10;
    config.DamagedTemplate = 11;
    config.DestroyedTemplate = 12;
    HealthConfig health;
    health.HitPoints = 100;
    std::vector<SpanSection*> sections;
    for (int32_t i = 0; i < count; ++i) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Health>(&health, nullptr));
        parts.push_back(std::make_unique<SpanSection>(&config));
        parts.push_back(std::make_unique<Common::Testing::Spot>(Int3Position(i * 1024 + 512, 5 * 1024 + 512, 0)));
        SimEntity* e = w.Make("span", std::move(parts), w.red);
        e->Get<Health>().SetHitPoints(next() % 101);
        sections.push_back(&e->Get<SpanSection>());
    }
    for (SpanSection* s : sections)
        for (int32_t side = 0; side < 2; ++side) {
            const uint8_t b = next();
            s->SetNeighbour(side, b % (count + 1) == count ? nullptr : sections[b % (count + 1)]);
        }
    for (SpanSection* s : sections) {
        (void)s->EnumerateChain(0, true);
        (void)s->EnumerateChain(1, false);
        (void)s->CombinedDamageState();
        (void)s->IsChainEnd();
        (void)s->ChooseTemplate();
    }
    for (int32_t i = 0; i < 8; ++i) {
        const uint8_t b = next();
        SpanSection& s = *sections[b % count];
        const int32_t direction = (b >> 4) % 3 - 1;
        switch ((b >> 6) & 3) {
        case 0: s.SetHolder(&config); break;
        case 1: s.RepairChain(nullptr, direction, [] {}); break;
        case 2: s.DemolishChain(nullptr, direction, {}); break;
        default: s.RefreshNeighbourTemplates(); break;
        }
    }
    w.Ticks(200);
    return 0;
}

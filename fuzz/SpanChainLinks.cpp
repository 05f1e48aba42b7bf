// Arbitrary bytes as span links: up to 16 sections with generated
// neighbours on either side (cycles, self links and one-sided links
// included) and generated hit points; then chain walks, the combined state,
// holders and repair and demolition waves from generated starts, and 200
// ticks. Every walk and every wave must end; nothing may raise. The bytes
// after the first 64 are also loaded as the sections' settings, which may
// refuse them with the data-tree errors only.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"

#include "Veltor.Mods.Common/Combat/HealthFixture.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    if (size < 1) return 0;
    if (size > 64) {
        std::string_view text(reinterpret_cast<const char*>(data) + 64, size - 64);
        SpanSectionConfig loaded;
        Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
            for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
                TypedObjectLoader::LoadFieldsFromTextNode(loaded, entry.Node());
                break;
            }
        });
    }

    std::size_t at = 0;
    const auto next = [&]() -> uint8_t { return at < size && at < 64 ? data[at++] : 0; };
    const int32_t count = next() % 16 + 1;

    Common::Testing::HealthWorld w;
    SpanSectionConfig config;
    config.UsesNeighbourTemplates = (data[0] & 0x80) != 0;
    config.ChainDelay = data[0] & 3;
    const HealthConfig health = Common::Testing::HealthWorld::Config(100);
    std::vector<SpanSection*> sections;
    for (int32_t i = 0; i < count; ++i) {
        SimEntity* e = w.Unit(nullptr, health, Common::Testing::Parts(std::make_unique<SpanSection>(&config)), nullptr);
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
    for (int32_t tick = 0; tick < 200; ++tick) w.world.Tick();
    return 0;
}

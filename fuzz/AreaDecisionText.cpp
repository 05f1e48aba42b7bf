// Arbitrary bytes as the charge-timer module's rules text up to the first
// zero byte: decision trees whose entries are keyed with '@' parts. The
// text may be refused with the data-tree errors (scan radii below 1 among
// them) and nothing else. Every loaded decision then rates positions drawn
// from the rest of the input over a small world of units of all three
// participants; no rating may raise. A "BaseCell" entry of the text that
// parses as a saved cell must save and load back to the same cell.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Mods.Common/AI/AiChargeTimerModuleConfig.h"
#include "Veltor.Mods.Common/AI/AiSavedStateEntries.h"
#include "Veltor.Mods.Common/AI/AiSavedStateKeys.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Combat/CombatWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// Ground and air units of every participant on the 8 x 8 map.
struct RatedWorld {
    RatedWorld() {
        w.Start();
        for (int32_t i = 0; i < 12; ++i) {
            ParticipantObject* owner = i % 3 == 0 ? w.viewer : i % 3 == 1 ? w.ally : w.enemy;
            std::vector<std::unique_ptr<Object>> more;
            more.push_back(std::make_unique<Common::Testing::Kinds>(i % 2 == 0 ? TargetTypeSet{"Ground"} : TargetTypeSet{"Air"}));
            w.Unit(owner, Int3Position(1024 + i * 430, 6000 - i * 350, 0), std::move(more));
        }
    }
    Common::Testing::RulesWorld w;
};

void CheckSavedCell(const TextNode& node) {
    std::optional<PackedCell> cell;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { cell = ParseSavedEntry<PackedCell>(node, SavedBaseCellKey); }))
        return;
    if (!cell.has_value()) return;
    const std::vector<TextEntry> saved{SavedLeaf(SavedBaseCellKey, TypedObjectSaver::FormatValueAsText(*cell))};
    const std::optional<PackedCell> again = ParseSavedEntry<PackedCell>(TextNode(SharedText(), saved), SavedBaseCellKey);
    Fuzzing::Check(again.has_value() && *again == *cell);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view text = Fuzzing::TakePart(rest);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { entries = ParseTextString(text, "fuzz", true); })) return 0;
    const TextNode node(SharedText(), entries);
    CheckSavedCell(node);

    AiChargeTimerModuleConfig config;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { TypedObjectLoader::LoadFieldsFromTextNode(config, node); }))
        return 0;
    static RatedWorld world;
    Fuzzing::ByteReader input{reinterpret_cast<const uint8_t*>(rest.data()), rest.size()};
    for (const AreaDecision& decision : config.Decisions) {
        Fuzzing::Check(decision.CoarseRadius >= 1 && decision.FineRadius >= 1);
        for (int32_t i = 0; i < 8; ++i) {
            const Int3Position at(input.Int32() % 12000, input.Int32() % 12000, 0);
            (void)decision.RateArea(world.w.World(), at, *world.w.enemy);
        }
        std::vector<SimEntity*> all(world.w.index->Entities.begin(), world.w.index->Entities.end());
        (void)decision.RateEntities(all, *world.w.viewer);
    }
    return 0;
}

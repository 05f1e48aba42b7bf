// Arbitrary bytes as data-tree text of a saved squad: the top-level entries
// are the squad node's children. The squad is restored in a small world of
// the bot and four units (of both sides, so that IDs name members, targets
// and the bot's own entity); only the data tree's parse errors may refuse
// the text. A restored squad saves a node that restores into a squad that
// saves the same node again.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/AI/BotSquadWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    using namespace Veltor::Common;
    using namespace Veltor::Common::Testing;
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { entries = ParseTextString(text, "fuzz", true); })) return 0;
    const TextNode saved(SharedText(BotSquad::SavedValue), std::move(entries));

    BotSquadWorld world;
    RulesWorld& w = world.W();
    for (int32_t i = 0; i < 4; ++i) w.Unit(i % 2 == 0 ? w.enemy : w.viewer, Int3Position(1024 * (i + 1), 2048, 0));
    std::unique_ptr<BotSquad> squad;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>(
            [&] { squad = BotSquad::Deserialize(world.Bot(), world.manager, saved); }))
        return 0;
    const TextNode first = squad->Serialize();
    const TextNode second = BotSquad::Deserialize(world.Bot(), world.manager, first)->Serialize();
    Fuzzing::Check(first == second);
    return 0;
}

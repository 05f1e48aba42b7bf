// Arbitrary bytes as data-tree text of a squad manager's saved state: the
// top-level entries are the state node's children. The state is loaded into
// the manager of a small bot world with a few units of both sides (so that
// IDs name idle and known units, squad members, targets and the bot's own
// entity); only the data tree's parse errors may refuse the text. What the
// manager then saves loads into a manager that saves the same again.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/AI/SquadManagerWorld.h"

#include <cstddef>
#include <cstdint>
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
    const TextNode state(SharedText(), std::move(entries));

    SquadManagerWorld world;
    RulesWorld& w = world.W();
    for (int32_t i = 0; i < 4; ++i)
        world.Unit(i % 3 == 0 ? "jet" : "rifle", Int3Position(1024 * (i + 1), 2048, 0),
                   i % 2 == 0 ? w.enemy : w.viewer);
    world.Unit("yard", Int3Position(3072, 3072, 0));
    AiSquadManager& manager = world.Manager();
    manager.TakeOverNewUnits(world.Bot());
    SimEntity& own = *world.bot.botEntity;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { manager.LoadState(own, state); })) return 0;
    const TextNode first(SharedText(), *manager.SaveState());
    manager.LoadState(own, first);
    const TextNode second(SharedText(), *manager.SaveState());
    Fuzzing::Check(first == second);
    return 0;
}

// Arbitrary bytes as the base-building module's rules text (sets, maps,
// waits, radii) up to the first zero byte, then one operation byte per
// tick. The first "Module" entry loads into the module's configuration,
// which may refuse the text with the data-tree errors and nothing else. The
// bot participant of a small world then carries the module, its factory
// serves the "Building" queue, and the world is ticked 200 times while the
// operations order buildings and move the base and defense cells; no tick
// may raise, whatever the rules say.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/AI/BaseBuilderWorld.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

const char* const Ordered[] = {"silo", "post", "hall", "hall-east"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view text = Fuzzing::TakePart(rest);
    std::vector<TextEntry> entries;
    const TextNode* rules = nullptr;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        entries = ParseTextString(text, "fuzz", true);
        for (const TextEntry& entry : entries)
            if (entry.Key().View() == "Module") {
                rules = &entry.Node();
                AiBaseModuleConfig probe;
                TypedObjectLoader::LoadFieldsFromTextNode(probe, *rules);
                break;
            }
    });
    if (!loaded) return 0;

    // Loads the same text again, which now cannot fail.
    Common::Testing::BuilderWorld world(
        [&](AiBaseModuleConfig& config) {
            if (rules != nullptr) TypedObjectLoader::LoadFieldsFromTextNode(config, *rules);
        },
        Common::Testing::Halls);
    Fuzzing::ByteReader input{reinterpret_cast<const uint8_t*>(rest.data()), rest.size()};
    AiBaseModule& module = world.Module();
    for (int32_t tick = 0; tick < 200; ++tick) {
        const uint8_t op = input.Byte();
        if ((op & 1) != 0) world.Order(Ordered[(op >> 1) & 3]);
        if ((op & 8) != 0) module.BaseCellChanged(PackedCell(input.Byte() % 24, input.Byte() % 24));
        if ((op & 16) != 0) module.DefenseCellChanged(PackedCell(input.Byte() % 24, input.Byte() % 24));
        if ((op & 32) != 0) world.q.Account(world.q.w.enemy).SetCash(input.Int32() & 0x7FFFFFFF);
        world.q.Tick();
    }
    return 0;
}

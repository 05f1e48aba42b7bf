// Arbitrary bytes as a gatherer manager's rules text up to the first zero
// byte, then the moves of a small world. The text loads into the
// configuration or is refused with the data-tree errors; what loaded saves,
// loads into a fresh configuration and saves again to the same text. A bot
// with that manager then looks after gatherers while ore comes and goes and
// enemies stand where the input says, for 60 ticks, raising nothing.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Mods.Common/AI/Modules/AiGathererManagerConfig.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/AI/GathererWorld.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Veltor::Fuzzing::Check;

std::vector<std::pair<std::string, std::string>> Flat(const TextNode& node) {
    std::vector<std::pair<std::string, std::string>> flat;
    for (const TextEntry& entry : node.Children())
        flat.emplace_back(std::string(entry.Key().View()), std::string(entry.Node().Value().View()));
    return flat;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view rulesText = Fuzzing::TakePart(rest);

    std::vector<TextEntry> rules;
    AiGathererManagerConfig loaded;
    const bool accepted = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        rules = ParseTextString(rulesText, "fuzz", true);
        TypedObjectLoader::LoadFieldsFromTextNode(loaded, TextNode(SharedText(), rules));
    });
    if (!accepted) return 0;
    const TextNode saved = TypedObjectSaver::SaveObjectNode(loaded, true);
    AiGathererManagerConfig again;
    TypedObjectLoader::LoadFieldsFromTextNode(again, saved);
    Check(Flat(TypedObjectSaver::SaveObjectNode(again, true)) == Flat(saved));

    // Small numbers keep the world quick; the text decides the rest.
    Common::Testing::GathererWorld world([&](AiGathererManagerConfig& config) {
        TypedObjectLoader::LoadFieldsFromTextNode(config, TextNode(SharedText(), rules));
        if (config.RescanInterval > 8) config.RescanInterval = 8;
        if (config.NoWorkRetryPasses > 8) config.NoWorkRetryPasses = 8;
    });
    world.Load();
    Fuzzing::ByteReader input{reinterpret_cast<const uint8_t*>(rest.data()), rest.size()};
    const auto cell = [&] { return PackedCell(1 + input.Byte() % 14, 1 + input.Byte() % 14); };
    for (int32_t i = 0; i < 3; ++i) world.Gatherer(cell());
    world.Depot(cell());
    for (int32_t tick = 0; tick < 60 && input.More(); ++tick) {
        const uint8_t op = input.Byte();
        switch (op & 3) {
        case 0: world.Ore(cell()); break;
        case 1: world.Field().ClearResources(cell()); break;
        case 2: world.Enemy(cell()); break;
        default: break;
        }
        world.Manager().Tick(world.Bot());
    }
    return 0;
}

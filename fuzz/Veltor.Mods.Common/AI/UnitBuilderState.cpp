// Arbitrary bytes as the unit builder's rules text up to the first zero
// byte (its first "Module" entry) and then its saved state. The rules load
// into the builder's configuration or are refused with the data-tree
// errors; the saved state loads into the bot participant's builder or is
// refused the same way, changing nothing. Whatever loaded, saving, loading
// that and saving again gives the same entries, and 100 ticks with requests
// from the input raise nothing.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilder.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilderConfig.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/AI/BotWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Veltor::Fuzzing::Check;

std::vector<std::pair<std::string, std::string>> Flat(const std::optional<std::vector<TextEntry>>& entries) {
    std::vector<std::pair<std::string, std::string>> flat;
    if (entries)
        for (const TextEntry& entry : *entries)
            flat.emplace_back(std::string(entry.Key().View()), std::string(entry.Node().Value().View()));
    return flat;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view rulesText = Fuzzing::TakePart(rest);
    const std::string_view savedText = Fuzzing::TakePart(rest);

    auto config = std::make_shared<AiUnitBuilderConfig>();
    config->MinimumCash = 0;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(rulesText, "fuzz", true))
            if (entry.Key().View() == "Module") {
                TypedObjectLoader::LoadFieldsFromTextNode(*config, entry.Node());
                break;
            }
        config->EvaluateDefaultCondition();
    });
    if (!loaded) return 0;

    Common::Testing::BotWorld world({Common::Testing::ControllerOf("normal"), config});
    AiUnitBuilder& builder = world.botEntity->Get<AiUnitBuilder>();
    BotController* bot = world.Active();
    if (bot == nullptr) return 0;

    const auto before = Flat(builder.SaveState());
    const bool restored = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        const std::vector<TextEntry> saved = ParseTextString(savedText, "saved", true);
        builder.LoadState(TextNode(SharedText(), saved));
    });
    if (!restored) Check(Flat(builder.SaveState()) == before);

    const std::optional<std::vector<TextEntry>> first = builder.SaveState();
    if (first) {
        builder.LoadState(TextNode(SharedText(), *first));
        Check(Flat(builder.SaveState()) == Flat(first));
    }

    Fuzzing::ByteReader input{reinterpret_cast<const uint8_t*>(rest.data()), rest.size()};
    const char* const names[] = {"tank", "jeep", "", "unknown"};
    for (int32_t tick = 0; tick < 100; ++tick) {
        const uint8_t op = input.Byte();
        if ((op & 1) != 0) builder.RequestUnit(*bot, names[(op >> 1) & 3]);
        world.World().Tick();
    }
    return 0;
}

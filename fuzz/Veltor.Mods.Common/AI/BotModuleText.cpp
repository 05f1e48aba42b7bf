// Arbitrary bytes as data-tree text of bot controllers and AI modules: each
// "Controller" entry loads into a bot controller configuration, each
// "Module" entry into a module that decides on its countdown and queues a
// command per decision. Loading may refuse the text with the data-tree
// errors. The configurations then make the bot participant's entity in a
// small world, which is ticked 100 times while the module's flag is raised
// and lowered and the local client changes as the input's bytes say;
// nothing may raise there, and commands come only from the controlling
// client.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/AI/BotWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::shared_ptr<ComponentConfig>> configs;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            if (configs.size() >= 8) break;
            const std::string_view key = entry.Key().View();
            if (key == "Controller") {
                auto config = std::make_shared<BotControllerConfig>();
                TypedObjectLoader::LoadFieldsFromTextNode(*config, entry.Node());
                configs.push_back(std::move(config));
            } else if (key == "Module") {
                auto config = std::make_shared<CountingModuleConfig>();
                TypedObjectLoader::LoadFieldsFromTextNode(*config, entry.Node());
                config->EvaluateDefaultCondition();
                configs.push_back(std::move(config));
            }
        }
    });
    if (!loaded) return 0;

    BotWorld b(configs);
    Fuzzing::ByteReader input{data, size};
    int32_t token = NoFlagToken;
    size_t issued = 0;
    for (int32_t tick = 0; tick < 100; ++tick) {
        const uint8_t op = input.Byte();
        if ((op & 1) != 0) {
            if (token == NoFlagToken)
                token = b.botEntity->GrantFlag("awake");
            else
                token = b.botEntity->RevokeFlag(token);
        }
        b.commands.Local = (op & 2) != 0 ? 3 : 7;
        b.World().Tick();
        if (b.commands.Local != 7) Fuzzing::Check(b.commands.Issued.size() == issued);
        issued = b.commands.Issued.size();
    }
    return 0;
}

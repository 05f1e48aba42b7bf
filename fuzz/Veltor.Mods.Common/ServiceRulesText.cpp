// Arbitrary bytes as data-tree text of the service rules: the first byte
// picks a gatherer, a berth host, a handler switch, a mend command or a
// host mender, and the first entry of the rest is loaded into it. Loading
// may refuse the text with the data-tree errors, and a gatherer's resource
// list is checked against a fixed list of kinds (a ContentError when it is
// empty or names others); nothing else may raise.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/HostServices/MendCommandConfig.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHostConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMenderConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHostConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitchConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGathererConfig.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

template <class Config>
void Load(Config& config, std::string_view text) {
    for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
        TypedObjectLoader::LoadFieldsFromTextNode(config, entry.Node());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        switch (data[0] % 6) {
        case 0: {
            ResourceGathererConfig config;
            Load(config, text);
            config.CheckResources({"ore", "gems"});
            break;
        }
        case 1: {
            BerthHostConfig config;
            Load(config, text);
            break;
        }
        case 2: {
            HandlerSwitchConfig config;
            Load(config, text);
            break;
        }
        case 3: {
            MendCommandConfig config;
            Load(config, text);
            break;
        }
        case 4: {
            ReloadAtHostConfig config;
            Load(config, text);
            break;
        }
        default: {
            HostMenderConfig config;
            Load(config, text);
            break;
        }
        }
    });
    return 0;
}

// Bytes as the item bar's settings file: reading never fails and gives known
// names only, each once, never an empty selection; what is saved from them
// reads back as the same names and mode.

#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarCatalogue.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarSettings.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Yarv2ItemBarSettings {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

void Run(std::string_view bytes) {
    const ItemBarSettings settings = ItemBarSettings::FromText(bytes);
    Check(!settings.Names.empty());
    for (auto name = settings.Names.begin(); name != settings.Names.end(); ++name) {
        Check(ItemBarCatalogue::IsKnown(*name));
        Check(std::find(settings.Names.begin(), name, *name) == name);
    }
    const ItemBarSettings again = ItemBarSettings::FromText(ItemBarSettings::ToText(settings.Names, settings.Large));
    Check(again.Names == settings.Names);
    Check(again.Large == settings.Large);
    Check(again.Version == ItemBarSettings::CurrentVersion);
}

} // namespace Yarv2ItemBarSettings

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Yarv2ItemBarSettings::Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

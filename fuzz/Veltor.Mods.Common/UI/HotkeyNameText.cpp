// Arbitrary bytes as a palette's widget definition through the hotkey-name
// loader: either at most MaxHotkeyNames names, each the prefix followed by
// its number, or a ContentError (or the data tree's own refusals).

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Palette/HotkeyNameLoader.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<TextEntry> entries = ParseTextString(text, "fuzz", true);
        const TextNode definition(SharedText(), entries);
        const std::vector<std::string> names = Common::LoadHotkeyNames(definition, TextLocation{}, {});
        Fuzzing::Check(names.size() <= static_cast<std::size_t>(Common::MaxHotkeyNames));
        const TextEntry* prefix = definition.EntryWithKey(Common::HotkeyPrefixKey);
        const std::string_view prefixText = prefix != nullptr ? prefix->Node().Value().View() : std::string_view();
        for (std::size_t i = 0; i < names.size(); ++i)
            Fuzzing::Check(names[i] == std::string(prefixText) + std::to_string(i + 1));
    } catch (const Error& error) {
        Fuzzing::Expect<Fuzzing::DataTreeErrors>(error);
    }
    return 0;
}

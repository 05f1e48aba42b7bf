// Arbitrary bytes as the game speeds of a manifest: the first top-level
// entry is read as a speed section. Only the documented errors may come
// out, and a section that reads holds only speeds of at least 1 ms with its
// default among them.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/SpeedSection.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<TextEntry> entries = ParseTextString(text, "fuzz", true);
        if (entries.empty()) return 0;
        const auto section = SpeedSection::FromNode(entries[0].Node());
        if (section->Get(section->DefaultSpeed).Timestep < 1) std::abort();
        for (const auto& [name, speed] : section->Speeds)
            if (speed.Timestep < 1 || speed.Name != name) std::abort();
    } catch (const Error& error) {
        // Refused content: the parser's and the loader's errors.
        Fuzzing::Expect<Fuzzing::DataTreeErrors>(error);
    }
    return 0;
}

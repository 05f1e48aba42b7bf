// Data-tree text to the match record: nothing may crash or hang, the only
// failures are the engine's own errors, and a record that loads writes text
// that loads back to the same text.

#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::unique_ptr<Veltor::GameRecord> record;
    try {
        record = Veltor::GameRecord::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Veltor::Error&) {
        return 0;
    }
    std::string text;
    try {
        text = record->ToText();
    } catch (const Veltor::ArgumentError&) {
        return 0; // a loaded text the writer cannot express (a line break in a value)
    }
    const std::string again = Veltor::GameRecord::FromText(text)->ToText();
    if (again != text) {
        std::fprintf(stderr, "the record's text reads back differently:\n%s\n---\n%s\n", text.c_str(), again.c_str());
        std::abort();
    }
    return 0;
}

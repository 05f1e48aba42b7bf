// Data-tree text to the key/value section reader: the only failure is the
// documented ContentError (of the parser and of the reader), and every key
// read is a key of the section.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/KeyValueSection.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        const Veltor::TextNode root(Veltor::SharedText(), Veltor::ParseTextString(text, "fuzz", true));
        const auto values = Veltor::ReadKeyValueSection(root);
        const Veltor::TextEntry* section = root.EntryWithKey(Veltor::KeyValueSectionKey);
        if (section == nullptr) std::abort();
        for (const auto& [key, value] : values)
            if (section->Node().EntryWithKey(key) == nullptr) std::abort();
    } catch (const Veltor::ContentError&) {
    }
    return 0;
}

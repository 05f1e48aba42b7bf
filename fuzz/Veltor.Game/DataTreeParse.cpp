// Bytes to the data-tree parser, then the merger, then the writer and back:
// nothing may crash or hang, the only failure is the documented ContentError
// (of the parser and of the merger), and
// a parsed tree that the writer accepts must read back equal.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool discard = (data[0] & 1) != 0;
    try {
        Veltor::MemoryStream stream(std::vector<uint8_t>(data + 1, data + size), false);
        std::vector<Veltor::TextEntry> entries = Veltor::ParseTextStream(stream, "fuzz", discard);

        // Every line followed by a line feed: unlike the string writer this
        // keeps blank lines at the end, so the whole tree must come back.
        std::string text;
        bool written = true;
        try {
            for (const std::string& line : Veltor::TextNodeLineIterator(entries)) text += line + '\n';
        } catch (const Veltor::ArgumentError&) {
            written = false;
        }
        if (written && Veltor::ParseTextString(text, "again", discard) != entries) {
            std::fprintf(stderr, "written text reads back differently:\n%s\n", text.c_str());
            std::abort();
        }

        std::vector<Veltor::TextEntry> merged = Veltor::MergeTextNodeLists({&entries, &entries});
        (void)merged;
    } catch (const Veltor::Error& error) {
        Veltor::Fuzzing::Expect<Veltor::Fuzzing::ErrorKinds<Veltor::ContentError>>(error);
    }
    return 0;
}

// Bytes as a text for every name, path and identifier check of the storage
// library: each accepts the text unchanged or raises an argument error;
// IsSafeName never raises, and a name it takes, every check of safe names
// takes too.

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/PathSegments.h"
#include "Veltor.Mods.Yarv2/StorageValues/StoredText.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace StorageNames {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

template <typename Checker>
bool Accepts(std::string_view text, Checker&& check) {
    try {
        Check(check(text) == text);
        return true;
    } catch (const ArgumentError&) {
        return false;
    }
}

void Run(std::string_view text) {
    bool safe = IsSafeName(text);
    bool valid = Accepts(text, [](std::string_view t) { return ValidateSafeName(t, "name"); });
    Check(!safe || valid);
    Accepts(text, [](std::string_view t) { return RequireMarkedName(t, "name"); });
    Accepts(text, [](std::string_view t) { return CheckRelativePath(t, "path"); });
    Accepts(text, [](std::string_view t) { return RequireDigest64(t, "digest"); });
    bool id = Accepts(text, [](std::string_view t) { return ParseId32(t, "id"); });
    Check(!id || text.size() == 32);
    Accepts(text, [](std::string_view t) { return RequireTaggedIdC(t, "id"); });
    Accepts(text, [](std::string_view t) { return RequireStoreName(t, "name"); });
    for (ItemKind entry : {ItemKind::Item0, ItemKind::Item1, ItemKind::Item2, ItemKind::Item3, ItemKind::Item4})
        Accepts(text,
                [&](std::string_view t) { return RequireExpectedName(t, entry, FileNameAfterLastSlash(t), "name"); });
    // The journal number the name itself claims, when it has one.
    int64_t expected = 0;
    if (text.size() == 55) {
        for (char c : text.substr(4, 18))
            if (c >= '0' && c <= '9') expected = expected * 10 + (c - '0');
    }
    Accepts(text, [&](std::string_view t) { return ParseJournalName(t, expected, "journal"); });
    Check(CompareEncodedOrdinal(text, text) == 0);
    Check(IsHex64(text) == Accepts(text, [](std::string_view t) { return RequireDigest64(t, "digest"); }));
    // A stored text is kept as it is or refused with an argument error.
    Accepts(text, [](std::string_view t) { return RequireText(t, "text"); });
    // A path that parses never climbs or stands still, and never raises.
    std::optional<std::vector<std::string>> segments;
    if (PathSegments::TryParse(text, segments)) {
        for (const std::string& segment : *segments) Check(!segment.empty() && segment != "." && segment != "..");
    }
}

} // namespace StorageNames

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StorageNames::Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

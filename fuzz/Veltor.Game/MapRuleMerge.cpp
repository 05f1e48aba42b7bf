// Bytes as the rules of a map, split at zero bytes: the content's rule
// text, two rule files of the map's package ("a.yaml" and "b.yaml"), the
// comma list of files the map names (which may name files it lacks) and the
// map's own rules definition (the children of its first entry are the
// inline rules). Only the documented errors may come out: the parser's and
// the merge's ContentError and FileNotFoundError for a named file the
// package lacks. A merge that succeeds keeps each top-level key once,
// converts every entry of every source once, finds the first entry of each
// named definition, and gives the same entries when run again.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/MapRuleMerge.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using MergeErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<FileNotFoundError>>;

// The first entry for which `named` holds, or -1.
template <class Named>
std::ptrdiff_t FirstNamed(const std::vector<TextEntry>& entries, Named named) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (named(entries[i])) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view contentText = Fuzzing::TakePart(rest);
    const std::string_view fileA = Fuzzing::TakePart(rest);
    const std::string_view fileB = Fuzzing::TakePart(rest);
    const std::string_view fileList = Fuzzing::TakePart(rest);
    const std::string_view definition = rest;

    std::vector<std::vector<TextEntry>> content(1);
    std::vector<TextEntry> inlineDefinition;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
            content[0] = ParseTextString(contentText, SharedText(std::string("rules.yaml")), true);
            inlineDefinition = ParseTextString(definition, SharedText(std::string("map.yaml")), true);
        }))
        return 0;
    const auto package =
        Veltor::Testing::Package("maps/fuzz", {{"a.yaml", std::string(fileA)}, {"b.yaml", std::string(fileB)}});
    std::vector<std::string> files;
    for (std::string_view piece : InvariantText::SplitAtCommas(fileList, false))
        files.emplace_back(TrimWhiteSpace(piece));
    const TextNode* inlineRules = inlineDefinition.empty() ? nullptr : &inlineDefinition.front().Node();

    std::size_t converted = 0;
    const RuleEntryConversion convert = [&](const TextEntry& entry) {
        ++converted;
        return entry;
    };
    StringPool pool;
    MergedMapRules merged;
    if (!Fuzzing::Attempt<MergeErrors>(
            [&] { merged = MergeMapRules(content, *package, files, inlineRules, pool, convert); }))
        return 0;

    // Every entry of every source went through the conversion once.
    std::size_t expected = content[0].size();
    for (const std::string& file : files) {
        StringPool filePool;
        expected += LoadMapRuleFile(*package, file, filePool, {}).size();
    }
    if (inlineRules != nullptr) expected += inlineRules->Children().size();
    Check(converted == expected);

    std::set<std::string> keys;
    for (const TextEntry& entry : merged.Entries)
        if (entry.Key()) Check(keys.insert(std::string(entry.Key().View())).second);
    Check(merged.FirstDefinition == FirstNamed(merged.Entries, &IsFirstNamedDefinition));
    Check(merged.SecondDefinition == FirstNamed(merged.Entries, &IsSecondNamedDefinition));

    StringPool againPool;
    const MergedMapRules again = MergeMapRules(content, *package, files, inlineRules, againPool, {});
    Check(again.Entries == merged.Entries);
    return 0;
}

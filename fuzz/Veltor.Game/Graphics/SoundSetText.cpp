// Bytes as the sound rules: data-tree text read as a table of sound sets and
// as music tracks. Only the parser's and the loader's documented errors may
// come out (a key given twice in a table of variants is the map's
// ArgumentError), and the InvalidDataError of a set without a definitions
// entry.
// A set that reads builds its tables, and every definition hands out each
// of its clips once per cycle.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Graphics/Sound/MusicTrack.h"
#include "Veltor.Game/Graphics/Sound/SoundSet.h"
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using SoundRuleErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<InvalidDataError, ArgumentError>>;

void CheckCycle(SoundDefinition& definition, MtRandom& random) {
    if (definition.Clips().size() > 64) return;
    std::vector<std::string> expected = definition.Clips();
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) seen.push_back(*definition.NextClip(random));
    std::sort(expected.begin(), expected.end());
    std::sort(seen.begin(), seen.end());
    Check(seen == expected);
    Check(definition.NextClip(random).has_value() == !expected.empty());
}

void CheckTable(SoundSet::DefinitionTable& table, MtRandom& random) {
    std::vector<std::string> names;
    for (const auto& [name, definition] : table) names.push_back(name);
    for (const std::string& name : names) CheckCycle(*table.Find(name), random);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<SoundRuleErrors>([&] { entries = ParseTextString(text, SharedText("fuzz.yaml"), true); }))
        return 0;
    const TextNode root(SharedText(), entries);
    MtRandom random(7);

    SoundSetTables::Table table;
    if (Fuzzing::Attempt<SoundRuleErrors>([&] { table = SoundSetTables::LoadTable(root); }))
        for (const auto& entry : table) {
            SoundSet& set = *entry.second;
            Fuzzing::Attempt<SoundRuleErrors>([&] { CheckTable(set.SpeechDefinitions(), random); });
            Fuzzing::Attempt<SoundRuleErrors>([&] { CheckTable(set.NotificationDefinitions(), random); });
        }

    Veltor::Testing::MemoryFileSystem files;
    std::vector<std::unique_ptr<Object>> noLoaders;
    for (const TextEntry& entry : root.Children()) {
        if (!entry.Key()) continue;
        Fuzzing::Attempt<SoundRuleErrors>([&] {
            MusicTrack track(entry.Key().View(), entry.Node());
            Check(!track.FileName().empty());
            files.Set(track.FileName(), "");
            track.Load(files, noLoaders);
            Check(track.Exists() && track.Length() == 0);
        });
    }
    return 0;
}

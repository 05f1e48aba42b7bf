// The file layer's vocabulary against its bare work:
// - StorageFileScan: FromScan over a scan of 4096 entries (classifying
//   every name, checking the limits and building the list), against a
//   stable sort of the same keys, which any ordered list pays;
// - StorageStoredText and StoragePathParse: RequireText and
//   PathSegments::TryParse over 100 000 texts of 4 to 40 characters (a third
//   with letters outside ASCII, the paths in up to four segments), against
//   the normalisation form C test of the same texts alone.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileEntryList.h"
#include "Veltor.Mods.Yarv2/StorageValues/PathSegments.h"
#include "Veltor.Mods.Yarv2/StorageValues/StoredText.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace StorageFilesBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

// Built on the first call and shared afterwards. Both scan benchmarks fetch it before their loop,
// so its cost is not timed and they work on the same entries.
const FileEntryList::Scan& ScanOf4096() {
    static const FileEntryList::Scan scan = [] {
        FileEntryList::Scan entries;
        std::mt19937 random(3);
        for (int i = 0; i < 4096; ++i) {
            const std::string name = fmt::format("f{:05}.dat", random() % 100000);
            // The loop index keeps every path unique even when two random names are equal: i = 8
            // with f00042.dat gives d1/8-f00042.dat. The folders cycle through d0 to d6, so the
            // entries do not arrive sorted.
            const std::string path = fmt::format("d{}/{}-{}", i % 7, i, name);
            // The number in the key is 0 to 3, so many entries share it and the path has to
            // separate them. The second argument is the part after the last slash, 8-f00042.dat in
            // the example above.
            entries.push_back(EntryFileRecord::Create(KeyedValue(static_cast<int32_t>(random() % 4), path),
                                                      std::string(path.substr(path.rfind('/') + 1)), EntryKind::File,
                                                      1024, false));
        }
        return entries;
    }();
    return scan;
}

void BM_ScanOurs(benchmark::State& state) {
    const auto& scan = ScanOf4096();
    for (auto _ : state) {
        FileEntryList::Outcome list = FileEntryList::FromScan(scan);
        if (!list.Succeeded()) state.SkipWithError("the scan did not make a list");
        benchmark::DoNotOptimize(list);
    }
}

void BM_ScanReference(benchmark::State& state) {
    const auto& scan = ScanOf4096();
    for (auto _ : state) {
        // The keys are copied afresh in each iteration, inside the timing. Sorting one kept vector
        // would hand every later pass input that is already in order.
        std::vector<KeyedValue> keys;
        keys.reserve(scan.size());
        for (const auto& entry : scan) keys.push_back(entry->Location());
        std::stable_sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys);
    }
}

// The first call makes both lists, whichever one is asked for, so it must stay ahead of the timed
// loops. Later calls only choose between them.
const std::vector<std::string>& Texts(bool paths) {
    static const auto make = [](bool asPaths) {
        std::vector<std::string> texts;
        std::mt19937 random(asPaths ? 9 : 8);
        // Each item is one complete two-byte UTF-8 sequence and is appended whole, so no text ends
        // in the middle of a character.
        const char* accented[] = {"\xC3\xA9", "\xC3\xBC", "\xC3\xB1", "\xC3\xA5"};
        for (int i = 0; i < 100000; ++i) {
            std::string text;
            // The remainder is 0 to 36, which gives 4 to 40 characters. Slashes count among them,
            // and an accented letter takes two bytes, so a text can have more bytes than this
            // length.
            const int length = 4 + static_cast<int>(random() % 37);
            for (int j = 0; j < length; ++j) {
                // A slash is never first, last or next to another, so no path has an empty
                // segment. The test j > 0 also guards text.back(), which must not be called on an
                // empty string.
                if (asPaths && j > 0 && j + 1 < length && random() % 12 == 0 && text.back() != '/')
                    text += '/';
                else if (i % 3 == 0 && random() % 5 == 0)
                    text += accented[random() % 4];
                else
                    text += static_cast<char>('a' + random() % 26);
            }
            texts.push_back(text);
        }
        return texts;
    };
    static const std::vector<std::string> plain = make(false);
    static const std::vector<std::string> pathTexts = make(true);
    return paths ? pathTexts : plain;
}

void BM_TextOurs(benchmark::State& state) {
    const auto& texts = Texts(false);
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(RequireText(text, "text"));
}

void BM_PathOurs(benchmark::State& state) {
    const auto& texts = Texts(true);
    // One result object serves all calls, so each parse meets what the previous one left in it.
    std::optional<std::vector<std::string>> segments;
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(PathSegments::TryParse(text, segments));
}

// The parameter picks the input: false takes the texts of BM_TextOurs, true the paths of
// BM_PathOurs. Each baseline thus runs over exactly the strings of the benchmark it is compared
// with.
template <bool Paths>
void BM_NormalFormReference(benchmark::State& state) {
    const auto& texts = Texts(Paths);
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(IsNormalizationFormC(text));
}

BENCHMARK(BM_ScanOurs)->Name("StorageFileScan/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanReference)->Name("StorageFileScan/Reference")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextOurs)->Name("StorageStoredText/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalFormReference<false>)->Name("StorageStoredText/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathOurs)->Name("StoragePathParse/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalFormReference<true>)->Name("StoragePathParse/Reference")->Unit(benchmark::kMillisecond);

} // namespace StorageFilesBench

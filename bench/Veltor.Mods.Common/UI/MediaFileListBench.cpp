// The content browser's list over 20 000 file names in 40 packages, for
// one filter keystroke: the table of names and holders, the rows and their
// keys are made when the list is (as the browser does), and the keystroke
// tests every row's kind and filter from its key. Against the real
// alternative of a plain list made as eagerly: rows of a name and its first
// holder (a hash map keeping the first), and at the keystroke each row's
// extension looked up in a hash set of the shown kinds and its name tested
// by a case-folded substring search. Both sides keep the same rows
// (checked before timing).

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Media/MediaBrowserSection.h"
#include "Veltor.Mods.Common/UI/Media/MediaFileList.h"

#include "TestSupport/Content/MemoryPackage.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace MediaFileListBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t PackageCount = 40;
constexpr int32_t NamesPerPackage = 500;
constexpr std::string_view Keystroke = "UNIT12";

std::string FileName(int32_t package, int32_t i) {
    static constexpr std::string_view Extensions[] = {".png", ".shp", ".ogg", ".vqa", ".vxl"};
    return "unit" + std::to_string(package * NamesPerPackage + i) + std::string(Extensions[i % 5]);
}

struct Browser {
    Browser() : files("bench", nullptr, std::vector<std::unique_ptr<PackageLoader>>{}) {
        section.SpriteExtensions = {".png", ".shp"};
        section.ModelExtensions = {".vxl"};
        section.SoundExtensions = {".ogg"};
        section.VideoExtensions = {".vqa"};
        list = std::make_unique<MediaFileList>(&section);
        for (int32_t p = 0; p < PackageCount; ++p) {
            std::map<std::string, std::string> contents;
            for (int32_t i = 0; i < NamesPerPackage; ++i) {
                contents[FileName(p, i)] = "";
                names.push_back(FileName(p, i));
            }
            auto package = std::make_shared<Veltor::Testing::MemoryPackage>("package" + std::to_string(p), contents);
            packages.push_back(package);
            files.Mount(package);
        }
    }
    // The rows and their keys, as the browser makes them with its list.
    void MakeRows() {
        rows = list->Entries(MediaFileList::Files(files, nullptr), "/engine");
        for (const MediaFileList::Entry& entry : rows) keys.push_back(list->KeyOf(entry.FileName));
    }
    // The rows a keystroke leaves shown.
    std::size_t Shown(std::string_view filter) {
        MediaFileList::FilterRows(keys, MediaFileList::DefaultMask, filter, results);
        std::size_t shown = 0;
        for (const int8_t result : results) shown += result == MediaFileList::Shown ? 1 : 0;
        return shown;
    }

    MediaBrowserSection section;
    ContentFileSystem files;
    std::unique_ptr<MediaFileList> list;
    std::vector<std::string> names;
    std::vector<std::shared_ptr<ContentPackage>> packages;
    std::vector<MediaFileList::Entry> rows;
    std::vector<MediaFileList::RowKey> keys;
    std::vector<int8_t> results;
};

struct PlainRow {
    std::string FileName;
    ContentPackage* Package;
};

// The rows of the packages, a name and its first holder.
std::vector<PlainRow> MakePlainRows(const Browser& browser) {
    std::vector<PlainRow> rows;
    std::unordered_map<std::string, std::size_t> seen;
    for (const std::shared_ptr<ContentPackage>& package : browser.packages)
        for (std::string& name : package->Contents())
            if (seen.try_emplace(name, rows.size()).second) rows.push_back({std::move(name), package.get()});
    return rows;
}

// The rows a keystroke leaves shown.
std::size_t PlainRows(const std::vector<PlainRow>& rows, std::string_view text) {
    static const std::unordered_set<std::string> shownKinds = {".png", ".shp", ".vxl", ".ogg", ".vqa"};
    const std::string filter = FoldCaseInvariant(text);
    std::size_t shown = 0;
    for (const PlainRow& row : rows) {
        const std::size_t dot = row.FileName.rfind('.');
        if (dot == std::string::npos || !shownKinds.contains(FoldCaseInvariant(row.FileName.substr(dot)))) continue;
        if (FoldCaseInvariant(row.FileName).find(filter) != std::string::npos) ++shown;
    }
    return shown;
}

std::size_t PlainFilter(const std::vector<std::string>& names, std::string_view text) {
    const std::string filter = FoldCaseInvariant(text);
    std::size_t found = 0;
    for (const std::string& name : names)
        if (FoldCaseInvariant(name).find(filter) != std::string::npos) ++found;
    return found;
}

void BM_BrowserKeystroke(benchmark::State& state) {
    Browser browser;
    browser.MakeRows();
    if (browser.Shown(Keystroke) != PlainFilter(browser.names, Keystroke))
        throw InvalidOperationError("The browser's list and the plain filter disagree.");
    for (auto _ : state) benchmark::DoNotOptimize(browser.Shown(Keystroke));
}
BENCHMARK(BM_BrowserKeystroke)->Name("MediaFileList.Keystroke20000/Ours")->Unit(benchmark::kMillisecond);

void BM_PlainFilter(benchmark::State& state) {
    Browser browser;
    const std::vector<PlainRow> rows = MakePlainRows(browser);
    if (PlainRows(rows, Keystroke) != PlainFilter(browser.names, Keystroke))
        throw InvalidOperationError("The plain rows and the plain filter disagree.");
    for (auto _ : state) benchmark::DoNotOptimize(PlainRows(rows, Keystroke));
}
BENCHMARK(BM_PlainFilter)->Name("MediaFileList.Keystroke20000/Reference")->Unit(benchmark::kMillisecond);

} // namespace MediaFileListBench

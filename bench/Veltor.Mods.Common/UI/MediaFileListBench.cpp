// The content browser's list over 20 000 file names in 40 packages: the
// table of names and holders, the rows, and for one filter keystroke the
// kind and filter test of every row. Against a plain case-folded
// substring filter over the same names. Both sides keep the same rows
// (checked before timing).

#include "Veltor.Game/Content/ContentFileSystem.h"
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
            files.Mount(std::make_shared<Veltor::Testing::MemoryPackage>("package" + std::to_string(p), contents));
        }
    }
    // The rows a keystroke leaves shown.
    std::size_t Shown(std::string_view filter) const {
        const MediaFileList::FileTable table = MediaFileList::Files(files, nullptr);
        std::size_t shown = 0;
        for (const MediaFileList::Entry& entry : list->Entries(table, "/engine"))
            if (list->KindAllowed(entry.FileName, MediaFileList::DefaultMask) &&
                MediaFileList::MatchesFilter(entry.FileName, filter))
                ++shown;
        return shown;
    }

    MediaBrowserSection section;
    ContentFileSystem files;
    std::unique_ptr<MediaFileList> list;
    std::vector<std::string> names;
};

std::size_t PlainFilter(const std::vector<std::string>& names, std::string_view text) {
    const std::string filter = FoldCaseInvariant(text);
    std::size_t found = 0;
    for (const std::string& name : names)
        if (FoldCaseInvariant(name).find(filter) != std::string::npos) ++found;
    return found;
}

void BM_BrowserKeystroke(benchmark::State& state) {
    Browser browser;
    if (browser.Shown(Keystroke) != PlainFilter(browser.names, Keystroke))
        throw InvalidOperationError("The browser's list and the plain filter disagree.");
    for (auto _ : state) benchmark::DoNotOptimize(browser.Shown(Keystroke));
}
BENCHMARK(BM_BrowserKeystroke)->Name("MediaFileList.Keystroke20000/Ours")->Unit(benchmark::kMillisecond);

void BM_PlainFilter(benchmark::State& state) {
    Browser browser;
    for (auto _ : state) benchmark::DoNotOptimize(PlainFilter(browser.names, Keystroke));
}
BENCHMARK(BM_PlainFilter)->Name("MediaFileList.Keystroke20000/Reference")->Unit(benchmark::kMillisecond);

} // namespace MediaFileListBench

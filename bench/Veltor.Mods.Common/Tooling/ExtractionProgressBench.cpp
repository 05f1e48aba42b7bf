// The installer's progress line through the localised message, against
// fmt::format of the same text (the floor: no lookup, no message
// formatting). Each iteration makes 100000 lines, as a large extraction
// reports them, through the callback the installer hands to the copy.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Mods.Common/Tooling/ExtractionProgress.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ExtractionProgressBench {

constexpr int64_t Lines = 100000;
// The step between two reports is Total / Lines in whole numbers, so Total must be at least Lines,
// or each report would be at position 0.
constexpr int64_t Total = Veltor::Common::ExtractionProgress::ReportedLength * 4;

// The one translation file the line needs.
class OneFile final : public Veltor::ReadOnlyFileSystem {
public:
    static constexpr std::string_view Name = "installer.ftl";
    static constexpr std::string_view Text = "installer-copying-progress = Copying { $filename } ({ $progress }%)\n";

    // Relies on TryOpen for the lookup and turns its false into an exception, so both ways of
    // opening accept exactly the same name.
    std::unique_ptr<Veltor::Stream> Open(std::string_view name) const override {
        std::unique_ptr<Veltor::Stream> stream;
        if (!TryOpen(name, stream)) throw Veltor::FileNotFoundError(std::string(name));
        return stream;
    }
    // On an unknown name the stream argument is left untouched. On a match each call builds a new
    // stream over its own copy of the text.
    bool TryOpen(std::string_view name, std::unique_ptr<Veltor::Stream>& stream) const override {
        if (name != Name) return false;
        stream = std::make_unique<Veltor::MemoryStream>(std::vector<uint8_t>(Text.begin(), Text.end()), false);
        return true;
    }
    bool Exists(std::string_view name) const override { return name == Name; }
};

void BM_LocalisedProgressLines(benchmark::State& state) {
    OneFile files;
    const std::vector<std::string> manifest = {std::string(OneFile::Name)};
    Veltor::Localization texts;
    texts.Initialize("en", manifest, files);
    std::size_t length = 0;
    // The callback holds a pointer to the local texts and a reference to the length, so both must
    // outlive it, and the texts are initialised before the first line is made. Summing the line
    // lengths gives every line a use.
    const Veltor::Common::CopiedBytesProgress progress{"movies/intro.vqa", Total,
                                                       [&](const std::string& line) { length += line.size(); }, &texts};
    for (auto _ : state) {
        for (int64_t i = 0; i < Lines; ++i) progress(i * (Total / Lines));
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_LocalisedProgressLines)->Name("ExtractionProgressLines/Ours")->Unit(benchmark::kMillisecond);

void BM_FormattedProgressLines(benchmark::State& state) {
    std::size_t length = 0;
    const std::string fileName = "movies/intro.vqa";
    for (auto _ : state) {
        for (int64_t i = 0; i < Lines; ++i) {
            const std::string line = fmt::format("Copying {} ({}%)", fileName, i * (Total / Lines) * 100 / Total);
            length += line.size();
        }
        benchmark::DoNotOptimize(length);
    }
    // One item is one line, so the rate reads as lines per second and can be compared directly
    // with the localised run.
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_FormattedProgressLines)->Name("ExtractionProgressLines/Reference")->Unit(benchmark::kMillisecond);

} // namespace ExtractionProgressBench

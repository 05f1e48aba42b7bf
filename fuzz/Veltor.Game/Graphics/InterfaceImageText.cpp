// Interface image definitions over two small PNG images: rebuilding may
// refuse the text only with the data tree's errors; cutting images and
// panels at three scales only with the errors of a missing file or a file
// that is not a PNG. A panel is empty or has nine pieces.

#include "Veltor.Game/Graphics/Interface/ImageCollection.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string PngOfSize(int32_t edge) {
    using namespace Veltor;
    RawImage image(std::vector<uint8_t>(static_cast<std::size_t>(edge) * edge * 4, 0x40), RawImageFormat::Bgra32, edge,
                   edge);
    std::vector<uint8_t> bytes = Png::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    Fuzzing::SilenceLogs();
    static const std::string small = PngOfSize(32);
    static const std::string large = PngOfSize(64);
    Veltor::Testing::TestGraphicsContent content;
    content.files.Set("ui.png", small);
    content.files.Set("ui2x.png", large);
    content.files.Set("chrome.yaml", std::string(reinterpret_cast<const char*>(data), size));
    content.imageFiles = {"chrome.yaml"};
    StaticGraphicsCache::SetScale(1.0f);
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { StaticGraphicsCache::Rebuild(content); })) {
        StaticGraphicsCache::ReleaseAll();
        return 0;
    }
    using FileErrors = Fuzzing::ErrorKinds<FileNotFoundError, FormatError, OverflowError>;
    for (float scale : {1.0f, 2.5f, 3.0f}) {
        StaticGraphicsCache::SetScale(scale);
        for (const auto& [name, collection] : StaticGraphicsCache::AllCollections()) {
            const std::size_t panelValues = collection->PanelRegion.size();
            Fuzzing::Attempt<FileErrors>([&, &name = name] {
                auto panel = StaticGraphicsCache::TryGetPanelImages(name);
                Fuzzing::Check(panel == nullptr || panel->empty() || panel->size() == 9);
                Fuzzing::Check((panel == nullptr) == (panelValues != 0 && panelValues != 8));
            });
            StaticGraphicsCache::MinimumPanelSize(name);
            for (const auto& [region, rect] : collection->Regions)
                Fuzzing::Attempt<FileErrors>([&, &name = name, &region = region] {
                    Fuzzing::Check(StaticGraphicsCache::TryGetImage(name, region) != nullptr);
                });
        }
    }
    StaticGraphicsCache::ReleaseAll();
    return 0;
}

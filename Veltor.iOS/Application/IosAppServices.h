#pragma once

// The content preparation (converting the installed legacy items once per
// install, recorded in a marker file) and the diagnostics sink's start and
// stop.

#include "Veltor.iOS/Application/PreparationResult.h"

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

namespace Veltor {
class ItemConverter;
class LegacyItemFinder;
} // namespace Veltor

namespace Veltor::iOS {

class IosAppServices {
public:
    static constexpr std::string_view ContentRootName = "Retail";
    static constexpr std::string_view OutputFolderName = "Prepared";
    static constexpr std::string_view MarkerFileName = "prepared.marker";
    static constexpr std::string_view OutputPrefix = "item-";
    static constexpr std::string_view OutputSuffix = ".prepared";
    static constexpr std::string_view TemporarySuffix = ".tmp";
    static constexpr std::string_view ReferenceFolderName = "reference";
    static constexpr std::string_view PackagesFolderName = "packages";
    static constexpr std::string_view VariantFileA = "yarv2-main.dat";
    static constexpr std::string_view VariantFileB = "yarv2-art.dat";
    static constexpr int32_t MaxItemsPerRun = 128;

    // What the preparation is built on; the defaults are the engine's.
    struct Services {
        std::function<std::unique_ptr<LegacyItemFinder>()> MakeFinder;
        std::function<std::unique_ptr<ItemConverter>()> MakeConverter;
    };
    static void SetServicesForTesting(Services services);

    // Blocking; for a worker thread. OperationCanceledError when cancelled.
    static PreparationResult PrepareContent(const std::string& bundleResources, const std::string& dataFolder,
                                            std::stop_token cancellation = {});
    // "item-0003-<identity>.prepared": the first 16 characters of the
    // identity, each byte outside [A-Za-z0-9_-] as two hex digits, so the
    // name is one path component whatever the identity holds.
    static std::string OutputFileName(int32_t number, std::string_view identity);

    static void StartDiagnostics(const std::string& supportFolder);
    static void StopDiagnostics();
};

} // namespace Veltor::iOS

/*
 * Turns the legacy items found for the data folder into prepared output files and passes the
 * diagnostics calls on to the MetricKit sink. A preparation first looks for the marker and earlier
 * outputs and stops there if both exist. Otherwise it finds the items, converts them one by one
 * into temporary files, renames each finished one and writes the marker last. An item that fails
 * in an expected way is skipped; cancellation or a broken environment ends the run with an
 * exception. The finder and the converter come from replaceable factories, shared by the process
 * behind one mutex.
 */
#include "Veltor.iOS/Application/IosAppServices.h"

#include "Veltor.Game/Content/RetailImport/ConversionEnvironment.h"
#include "Veltor.Game/Content/RetailImport/ItemConverter.h"
#include "Veltor.Game/Content/RetailImport/LegacyItemFinder.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.iOS/Apple/MetricKitSink.h"
#include "Veltor.iOS/UIKit/Console.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace Veltor::iOS {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view NoItemsMessage = "No legacy content was found to prepare.";
constexpr std::string_view NothingConvertedMessage = "None of the legacy content could be prepared.";
constexpr std::string_view MarkerPrefix = "prepared items = ";
constexpr std::string_view MarkerSuffix = ";\n";

// Guards CurrentServices(); hold it for every read or write of the factories. Both are
// function-local statics, so they are built on first use and do not depend on the initialization
// order of other files.
std::mutex& ServicesLock() {
    static std::mutex lock;
    return lock;
}

IosAppServices::Services& CurrentServices() {
    static IosAppServices::Services services;
    return services;
}

// The size must exceed prefix plus suffix, 5 + 9 = 14 characters, so a bare "item-.prepared" does
// not count. Neither does an unfinished file, because its name ends in ".tmp".
bool IsOutputFile(const fs::directory_entry& entry) {
    std::error_code error;
    if (!entry.is_regular_file(error)) return false;
    const std::string name = entry.path().filename().string();
    return name.size() > IosAppServices::OutputPrefix.size() + IosAppServices::OutputSuffix.size() &&
           name.starts_with(IosAppServices::OutputPrefix) && name.ends_with(IosAppServices::OutputSuffix);
}

// A missing folder counts as 0, but a folder that exists and cannot be listed throws
// filesystem_error from the iterator.
int32_t CountOutputFiles(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return 0;
    int32_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (IsOutputFile(entry)) ++count;
    return count;
}

// The six kinds an item may fail with and be skipped.
template <class Body>
bool CatchItemFailure(const Body& body, std::string& kind) {
    // An exception of another type passes through and ends the whole run, so add a kind here only
    // if the next item can still be converted after it.
    try {
        body();
        return true;
    } catch (const fs::filesystem_error& e) {
        kind = "filesystem_error";
    } catch (const FileNotFoundError& e) {
        kind = ErrorKindName(e);
    } catch (const DirectoryNotFoundError& e) {
        kind = ErrorKindName(e);
    } catch (const IoError& e) {
        kind = ErrorKindName(e);
    } catch (const InvalidDataError& e) {
        kind = ErrorKindName(e);
    } catch (const FormatError& e) {
        kind = ErrorKindName(e);
    }
    return false;
}

} // namespace

// Affects later preparations only; one already past its copy of the services keeps the old
// factories.
void IosAppServices::SetServicesForTesting(Services services) {
    std::lock_guard lock(ServicesLock());
    CurrentServices() = std::move(services);
}

// Example: number 3 and identity "a/é" give "item-0003-a2fc3a9.prepared", since the slash is byte
// 2f and é is the bytes c3 a9.
std::string IosAppServices::OutputFileName(int32_t number, std::string_view identity) {
    std::string safe;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < identity.size() && taken < 16; ++taken) {
        // A character is one UTF-8 sequence; it is never cut.
        std::size_t length = 1;
        // The lead byte gives the length of the sequence, so 0xE2 takes three bytes. A stray
        // continuation byte (0x80 to 0xBF) counts as a character of one byte.
        const auto lead = static_cast<unsigned char>(identity[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // A sequence cut off by the end of the identity is shortened to what is left, which keeps
        // the inner loop inside the string.
        length = std::min(length, identity.size() - i);
        for (std::size_t j = i; j < i + length; ++j) {
            const char c = identity[j];
            const bool plain =
                (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
            if (plain)
                safe += c;
            else
                safe += fmt::format("{:02x}", static_cast<unsigned char>(c));
        }
        i += length;
    }
    // Sixteen characters of four bytes, each byte as two digits, make at most 128 characters of
    // identity, so the name stays within 147 while the number has four digits.
    return fmt::format("{}{:04}-{}{}", OutputPrefix, number, safe, OutputSuffix);
}

PreparationResult IosAppServices::PrepareContent(const std::string& bundleResources, const std::string& dataFolder,
                                                 std::stop_token cancellation) {
    const fs::path contentRoot = fs::path(dataFolder) / std::string(ContentRootName);
    const fs::path outputFolder = contentRoot / std::string(OutputFolderName);
    const fs::path marker = outputFolder / std::string(MarkerFileName);

    std::error_code missing;
    // The marker's text is not read; the count returned is that of the files present. A marker
    // without any output does not count as prepared, and the work is done again.
    if (fs::exists(marker, missing) && fs::is_directory(outputFolder, missing)) {
        const int32_t found = CountOutputFiles(outputFolder);
        if (found > 0) return PreparationResult(true, found, "");
    }

    // The factories are copied under the lock and called after it is released, so a long
    // conversion never blocks SetServicesForTesting.
    Services services;
    {
        std::lock_guard lock(ServicesLock());
        services = CurrentServices();
    }
    std::unique_ptr<LegacyItemFinder> finder =
        services.MakeFinder ? services.MakeFinder() : std::make_unique<LegacyItemFinder>();
    const LegacyItemFinder::ItemList items =
        finder->Find(contentRoot, fs::path(bundleResources) / std::string(ReferenceFolderName), cancellation);
    if (items.empty()) return PreparationResult(false, 0, std::string(NoItemsMessage));

    // The first number is 2 only when both variant files exist. With one of them, or when a check
    // fails, it is 1.
    const std::array<int64_t, 2> variant = {fs::exists(contentRoot / std::string(VariantFileA), missing) &&
                                                    fs::exists(contentRoot / std::string(VariantFileB), missing)
                                                ? 2
                                                : 1,
                                            0};
    LaunchArguments arguments({fmt::format("BundleDir={}", bundleResources), fmt::format("SupportDir={}", dataFolder),
                               "Game.Platform=Headless", "Conversion=Legacy"});

    int32_t converted = 0;
    // Called on the normal path and from the catch below. Both calls come after the try block has
    // unwound, so the items outlive the environment and the contexts that use them.
    auto disposeItems = [&items] {
        for (const auto& item : items) item->Dispose();
    };
    try {
        ConversionEnvironment environment(bundleResources, dataFolder,
                                          {(fs::path(bundleResources) / std::string(PackagesFolderName)).string(),
                                           (fs::path(dataFolder) / std::string(PackagesFolderName)).string()},
                                          ConversionEnvironment::NoDefault, arguments);
        environment.Open();
        // Runs its action on leaving the scope, also by an exception. Destructors run in reverse
        // order, so the variant context goes first, then the context, the session and the
        // environment; keep each disposer right after its object.
        struct Disposer {
            std::function<void()> action;
            ~Disposer() { action(); }
        };
        Disposer disposeEnvironment{[&] { environment.Dispose(); }};
        ConversionSession session;
        Disposer disposeSession{[&] { session.Dispose(); }};
        ConversionContext context(session, "IdentityText", environment.DataFolder);
        Disposer disposeContext{[&] { context.Dispose(); }};
        VariantContext variantContext(environment, variant, context);
        Disposer disposeVariant{[&] { variantContext.Dispose(); }};
        std::unique_ptr<ItemConverter> converter =
            services.MakeConverter ? services.MakeConverter() : std::make_unique<ItemConverter>();

        fs::create_directories(outputFolder);
        // The cap counts attempts, not successes: of 200 items only the first 128 are tried, even
        // if some of them fail.
        const std::size_t attempts = std::min(items.size(), static_cast<std::size_t>(MaxItemsPerRun));
        for (std::size_t index = 0; index < attempts; ++index) {
            // Checked between items only, so a conversion under way is completed first. Outputs
            // already renamed stay, but without a marker the next call prepares again.
            if (cancellation.stop_requested()) throw OperationCanceledError("The content preparation was cancelled.");
            LegacyItem& item = *items[index];
            // Numbered by successes, so a skipped item leaves no gap: if the second of three
            // fails, the outputs are 0000 and 0001.
            const fs::path output = outputFolder / OutputFileName(converted, item.IdentityText());
            // The output's name is one component of our own making; check it
            // stays in the folder all the same.
            if (output.parent_path() != outputFolder)
                throw InvalidOperationError(
                    fmt::format("The output name of {} leaves its folder.", item.DisplayText()));
            fs::path temporary = output;
            temporary += std::string(TemporarySuffix);
            std::string kind;
            const bool ok = CatchItemFailure(
                [&] {
                    // A result below Converted is turned into one of the caught kinds, so the item
                    // is skipped like one that threw.
                    if (converter->Convert(variantContext.CurrentValue(), item, temporary) < ItemConverter::Converted)
                        throw InvalidDataError(fmt::format("{} was not converted.", item.DisplayText()));
                    // Renamed only after a full conversion, so a half-written file never carries a
                    // name that IsOutputFile accepts.
                    fs::rename(temporary, output);
                },
                kind);
            if (ok) {
                ++converted;
                continue;
            }
            Console::WriteLine(fmt::format("Skipped legacy item {}: {}", item.DisplayText(), kind));
            // The failure may have come before the temporary file existed, so an error of the
            // removal is ignored.
            std::error_code ignored;
            fs::remove(temporary, ignored);
        }
    } catch (...) {
        disposeItems();
        throw;
    }
    disposeItems();

    if (converted == 0) return PreparationResult(false, 0, std::string(NothingConvertedMessage));
    // Written under a temporary name and renamed, so the marker never appears half written. For 12
    // items it reads "prepared items = 12;".
    fs::path markerTemporary = marker;
    markerTemporary += std::string(TemporarySuffix);
    {
        // The inner scope closes the stream before the rename. A failed write shows at the flush
        // and throws, which leaves no marker behind.
        std::ofstream out(markerTemporary, std::ios::binary | std::ios::trunc);
        out << MarkerPrefix << converted << MarkerSuffix;
        if (!out.flush()) throw IoError(fmt::format("The marker {} could not be written.", marker.string()));
    }
    fs::rename(markerTemporary, marker);
    return PreparationResult(true, converted, "");
}

void IosAppServices::StartDiagnostics(const std::string& supportFolder) {
    const fs::path folder = fs::path(supportFolder) / "Diagnostics" / "MetricKit" / "Reports";
    VeltorStartMetricKitDiagnostics(folder.string().c_str());
}

void IosAppServices::StopDiagnostics() { VeltorStopMetricKitDiagnostics(); }

} // namespace Veltor::iOS

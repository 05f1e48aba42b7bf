/*
 * Collects and checks the header, volume and target paths, then opens the volumes and the header,
 * and only then extracts through InstallSteps::ExtractEachByName. A bad volume number or a refused
 * path thus ends the run before a file is opened or written.
 */
#include "Veltor.Mods.Common/Tooling/Install/ExtractVolumeCabinetAction.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Migration/InstallCabinetReader.h"
#include "Veltor.Mods.Common/Tooling/Install/InstallSteps.h"

#include <fmt/format.h>

#include <limits>
#include <memory>

namespace Veltor::Common {

void ExtractVolumeCabinetAction::Run(const TextNode& action, const std::string& sourceRoot, ContentContext*,
                                     std::vector<std::string>& installedFiles, const MessageCallback& messages) {
    const std::filesystem::path headerPath = InstallSteps::ResolveSource(action, sourceRoot);
    const TextEntry* volumesEntry = action.EntryWithKey(VolumesKey);
    const TextEntry* extractEntry = action.EntryWithKey(ExtractKey);
    if (volumesEntry == nullptr || extractEntry == nullptr)
        throw KeyNotFoundError(
            fmt::format("A multi-volume cabinet action needs both its '{}' and '{}' entries.", VolumesKey, ExtractKey));

    std::vector<std::pair<uint16_t, std::filesystem::path>> volumePaths;
    for (const TextEntry& volume : volumesEntry->Node().Children()) {
        if (!volume.Key()) continue;
        // The key serves both as the field name and as the text to parse: the entry with key 2
        // describes volume 2.
        const int32_t number = TypedObjectLoader::ParseFieldValueAs<int32_t>(volume.Key().View(), volume.Key().View());
        // Must come before the cast, which would wrap silently: 65537 would become volume 1.
        if (number < 0 || number > std::numeric_limits<uint16_t>::max())
            throw ContentError(fmt::format("The volume number of {} is out of range.", volume.ToString()));
        // The source root is passed as the folder too, so volume paths are relative to the root
        // and not to the header's folder.
        volumePaths.emplace_back(
            static_cast<uint16_t>(number),
            InstallSteps::SourceInFolder(sourceRoot, volume.Node().Value().View(), sourceRoot, volume));
    }
    const std::vector<InstallSteps::Target> targets = InstallSteps::ResolveTargets(extractEntry->Node());

    // Owns the volume streams, while volumes holds plain pointers to them. The unique_ptr keeps
    // those addresses stable as the vector grows, and declaring it before cabinet lets the streams
    // outlive the reader.
    std::vector<std::unique_ptr<FileStream>> streams;
    InstallCabinetReader::Volumes volumes;
    for (const auto& [number, path] : volumePaths) {
        streams.push_back(std::make_unique<FileStream>(path, FileOpenMode::Read));
        // If a number is listed twice, the later path takes its place.
        volumes[number] = streams.back().get();
    }
    FileStream header(headerPath, FileOpenMode::Read);
    InstallCabinetReader cabinet(header, std::move(volumes));

    InstallSteps::ExtractEachByName(targets, headerPath, installedFiles, messages,
                                    [&](std::string_view name, Stream& output, const auto& progress) {
                                        cabinet.ExtractFile(name, output, progress);
                                    });
}

const TypeInfo& ExtractVolumeCabinetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExtractVolumeCabinetAction>("ExtractVolumeCabinetAction")
                                      .Interface<SourceInstallAction>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common

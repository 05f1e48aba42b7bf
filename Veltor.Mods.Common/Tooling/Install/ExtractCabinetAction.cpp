/*
 * Opens one cabinet for the whole run and lets InstallSteps::ExtractEachByName drive it, which
 * calls back with the entry name, the output and a percent callback for the targets not yet
 * installed. Source and target paths are resolved before the cabinet is opened, so a refused path
 * leaves nothing written.
 */
#include "Veltor.Mods.Common/Tooling/Install/ExtractCabinetAction.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Migration/CabinetArchiveReader.h"
#include "Veltor.Mods.Common/Tooling/Install/InstallSteps.h"

#include <memory>

namespace Veltor::Common {

void ExtractCabinetAction::Run(const TextNode& action, const std::string& sourceRoot, ContentContext*,
                               std::vector<std::string>& installedFiles, const MessageCallback& messages) {
    const std::filesystem::path cabinetPath = InstallSteps::ResolveSource(action, sourceRoot);
    const std::vector<InstallSteps::Target> targets = InstallSteps::ResolveTargets(action);
    CabinetArchiveReader cabinet(std::make_unique<FileStream>(cabinetPath, FileOpenMode::Read));

    // The lambda borrows cabinet, which outlives the call. Without a message callback, progress
    // arrives as an empty function.
    InstallSteps::ExtractEachByName(targets, cabinetPath, installedFiles, messages,
                                    [&](std::string_view name, Stream& output, const auto& progress) {
                                        cabinet.ExtractFile(name, output, progress);
                                    });
}

const TypeInfo& ExtractCabinetAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ExtractCabinetAction>("ExtractCabinetAction").Interface<SourceInstallAction>().Creatable();
    return info;
}

} // namespace Veltor::Common

/*
 * Resolves the source and target paths of the whole action first, then copies the files one after
 * another. A path that InstallSteps refuses therefore ends the run before anything is written,
 * while an error in the copying loop can come after earlier files were written and listed.
 */
#include "Veltor.Mods.Common/Tooling/Install/CopyFilesAction.h"

#include "Veltor.Game/Content/Manifest/MapFolderPath.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Tooling/Install/InstallSteps.h"

#include <fmt/format.h>

namespace Veltor::Common {

void CopyFilesAction::Run(const TextNode& action, const std::string& sourceRoot, ContentContext*,
                          std::vector<std::string>& installedFiles, const MessageCallback& messages) {
    const std::string_view folderName = action.Value().View();
    if (MapFolderPath::HasParentSegment(folderName))
        throw ContentError(fmt::format("The install source folder leaves its bounds: {}", folderName));
    // An absolute folder name replaces sourceRoot in this join. SourceInFolder judges the joined
    // file against sourceRoot and not against folder, so with the root /disc and the folder
    // /other, the file a becomes /other/a and is refused.
    const std::filesystem::path folder = std::filesystem::path(sourceRoot) / std::filesystem::path(folderName);

    struct Copy {
        InstallSteps::Target Target;
        std::filesystem::path Source;
    };
    std::vector<Copy> copies;
    for (InstallSteps::Target& target : InstallSteps::ResolveTargets(action)) {
        std::filesystem::path source =
            InstallSteps::SourceInFolder(folder, target.Entry->Node().Value().View(), sourceRoot, *target.Entry);
        copies.push_back({std::move(target), std::move(source)});
    }

    for (const Copy& copy : copies) {
        const std::filesystem::path& target = copy.Target.Path;
        if (InstallSteps::SkipInstalled(target)) continue;
        InstallSteps::LogExtract(copy.Source.string(), target);
        InstallSteps::ListAndWrite(installedFiles, target, [&](Stream& output) {
            // Opened inside the callback, so a skipped target does not open its source and one
            // source is open at a time. By now ListAndWrite has already listed the target.
            FileStream source(copy.Source, FileOpenMode::Read);
            const int64_t size = source.Length();
            StreamCopy::CopyWithProgress(source, output, size,
                                         InstallSteps::SizedProgress<CopiedBytesProgress>(
                                             messages, ExtractionProgress::CopyingStartKey, target, size));
        });
    }
}

const TypeInfo& CopyFilesAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CopyFilesAction>("CopyFilesAction").Interface<SourceInstallAction>().Creatable();
    return info;
}

} // namespace Veltor::Common

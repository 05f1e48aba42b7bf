/*
 * Reads the archive's directory once, then unpacks the wanted files one at a time, each through
 * its own window on the archive. Paths are resolved before the archive is opened, but names are
 * looked up target by target, so an unknown name can surface after earlier targets were written.
 */
#include "Veltor.Mods.Common/Tooling/Install/ExtractLegacyArchiveAction.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Streams/BoundedStreamView.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Migration/ImplodeDecoder.h"
#include "Veltor.Mods.Common/Tooling/Install/InstallSteps.h"
#include "Veltor.Mods.Common/Tooling/Install/LegacyArchiveDirectory.h"

#include <memory>

namespace Veltor::Common {

void ExtractLegacyArchiveAction::Run(const TextNode& action, const std::string& sourceRoot, ContentContext*,
                                     std::vector<std::string>& installedFiles, const MessageCallback& messages) {
    const std::filesystem::path archivePath = InstallSteps::ResolveSource(action, sourceRoot);
    const std::vector<InstallSteps::Target> targets = InstallSteps::ResolveTargets(action);
    FileStream archive(archivePath, FileOpenMode::Read);
    const LegacyArchiveDirectory directory = LegacyArchiveDirectory::Read(archive);

    for (const InstallSteps::Target& target : targets) {
        if (InstallSteps::SkipInstalled(target.Path)) continue;
        // Looked up before ListAndWrite, so a name the directory lacks fails before its target is
        // listed or its folder made.
        const LegacyArchiveDirectory::File& file = directory.Require(target.Entry->Node().Value().View());
        InstallSteps::LogExtract(archivePath.string(), target.Path);
        // The view takes ownership of its stream, so the archive is opened anew for this file
        // instead of giving away the one the directory was read through.
        InstallSteps::ListAndWrite(installedFiles, target.Path, [&](Stream& output) {
            // The decoder reads only the file's stored bytes.
            BoundedStreamView data(std::make_unique<FileStream>(archivePath, FileOpenMode::Read), file.Position,
                                   file.Length);
            // The total is the packed length, so the decoder's callback must pass on the consumed
            // count. It ignores the second argument.
            const StreamCopy::Progress progress = InstallSteps::SizedProgress<PackedBytesProgress>(
                messages, ExtractionProgress::ExtractingStartKey, target.Path, file.Length);
            ImplodeDecoder::Decompress(
                data, output,
                [&](int64_t consumed, int64_t) {
                    if (progress) progress(consumed);
                },
                InstallSteps::MaxExtractedBytes);
        });
    }
}

const TypeInfo& ExtractLegacyArchiveAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExtractLegacyArchiveAction>("ExtractLegacyArchiveAction")
                                      .Interface<SourceInstallAction>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common

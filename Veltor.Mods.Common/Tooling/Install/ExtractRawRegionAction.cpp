/*
 * Opens the source once and seeks to the range of one target after another. Ranges are parsed and
 * checked just before their target is written, not all in advance, so a bad range further down the
 * list surfaces after earlier targets were written.
 */
#include "Veltor.Mods.Common/Tooling/Install/ExtractRawRegionAction.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Tooling/Install/ContentSourceDefinition.h"
#include "Veltor.Mods.Common/Tooling/Install/InstallSteps.h"

#include <fmt/format.h>

namespace Veltor::Common {

void ExtractRawRegionAction::Run(const TextNode& action, const std::string& sourceRoot, ContentContext*,
                                 std::vector<std::string>& installedFiles, const MessageCallback& messages) {
    const std::filesystem::path sourcePath = InstallSteps::ResolveSource(action, sourceRoot);
    const std::vector<InstallSteps::Target> targets = InstallSteps::ResolveTargets(action);
    FileStream source(sourcePath, FileOpenMode::Read);
    const int64_t sourceSize = source.Length();

    for (const InstallSteps::Target& target : targets) {
        // Tested first, so the range of a target that already exists is not looked at, even if it
        // is incomplete or out of bounds.
        if (InstallSteps::SkipInstalled(target.Path)) continue;
        const TextEntry* offsetEntry = target.Entry->Node().EntryWithKey(ContentSourceDefinition::OffsetKey);
        // A missing key leaves out this target and the run goes on, whereas a range that is
        // present but out of bounds ends the run.
        if (offsetEntry == nullptr) {
            WriteLogLine(InstallSteps::LogChannel, fmt::format("{}{}", target.Path.string(), NoOffsetText));
            continue;
        }
        const TextEntry* lengthEntry = target.Entry->Node().EntryWithKey(ContentSourceDefinition::LengthKey);
        if (lengthEntry == nullptr) {
            WriteLogLine(InstallSteps::LogChannel, fmt::format("{}{}", target.Path.string(), NoLengthText));
            continue;
        }
        const int32_t offset = TypedObjectLoader::ParseFieldValueAs<int32_t>(ContentSourceDefinition::OffsetKey,
                                                                             offsetEntry->Node().Value().View());
        const int32_t length = TypedObjectLoader::ParseFieldValueAs<int32_t>(ContentSourceDefinition::LengthKey,
                                                                             lengthEntry->Node().Value().View());
        // The sum is taken in 64 bits, because two valid values can overflow 32: 2000000000 +
        // 2000000000 is above 2147483647. A range may end exactly at the end of the source, so
        // 90+10 of 100 bytes passes and 91+10 is refused.
        if (offset < 0 || length < 0 || int64_t{offset} + length > sourceSize)
            throw ContentError(fmt::format("The region {}+{} of {} lies outside its {}-byte source.", offset, length,
                                           target.Entry->ToString(), sourceSize));
        InstallSteps::LogExtract(sourcePath.string(), target.Path);
        InstallSteps::ListAndWrite(installedFiles, target.Path, [&](Stream& output) {
            // The stream is shared by all targets and stands wherever the last copy left it, so
            // the position is set for each one.
            source.SetPosition(offset);
            StreamCopy::CopyWithProgress(source, output, length,
                                         InstallSteps::SizedProgress<SignedBytesProgress>(
                                             messages, ExtractionProgress::ExtractingStartKey, target.Path, length));
        });
    }
}

const TypeInfo& ExtractRawRegionAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExtractRawRegionAction>("ExtractRawRegionAction")
                                      .Interface<SourceInstallAction>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common

/*
 * Parses message files and reports their parse errors and repeated message ids in line order. The
 * two Run overloads only choose the file system and the list of names; ValidateFiles does the work
 * for both. Each file is reported in full before the next one is opened, so a file that fails to
 * open leaves the earlier reports in place.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageFileCheck.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Fluent/FluentResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MapMessageFiles.h"
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Common {

void MessageFileCheck::Run(const Report& onError, const Report& onWarning, const ContentContext& content) {
    ValidateFiles(onError, onWarning, *content.FileSystem(), content.Manifest()->LocalisedFiles());
}

void MessageFileCheck::Run(const Report& onError, const Report& onWarning, const ContentContext&, const GridMap& map) {
    const TextNode* overrides = MapMessageOverrides(map);
    if (overrides == nullptr) return;
    const MapFileView files(map);
    ValidateFiles(onError, onWarning, files, MapMessageFiles(*overrides));
}

void MessageFileCheck::ValidateFiles(const Report& onError, const Report& onWarning, const ReadOnlyFileSystem& files,
                                     std::span<const std::string> fileNames) {
    for (const std::string& file : fileNames) {
        const std::shared_ptr<const FluentResource> resource = FluentResource::Parse(files.Open(file), file);
        // The resource keeps its errors and messages apart; walk both in
        // the order the file has them.
        struct Step {
            int32_t Line;
            const FluentParseError* Error;
            const FluentSyntax::Entry* Message;
        };
        std::vector<Step> steps;
        for (const FluentParseError& error : resource->Errors())
            steps.push_back({error.EntryLine > 0 ? error.EntryLine : error.Line, &error, nullptr});
        for (const FluentSyntax::Entry& message : resource->Messages())
            steps.push_back({message.Line, nullptr, &message});
        // Errors were added first, so the stable sort keeps them ahead of a message on the same
        // line.
        std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.Line < b.Line; });

        // The list starts empty for each file, which limits the repeat test to one file.
        std::vector<std::string> seen;
        for (const Step& step : steps) {
            if (step.Error != nullptr) {
                onError(fmt::format("{}:{}:{}: {}", ReportedText(file), step.Error->Line, step.Error->Column,
                                    ReportedText(step.Error->Message)));
                continue;
            }
            const std::string& id = step.Message->Id;
            if (std::find(seen.begin(), seen.end(), id) != seen.end())
                onWarning(
                    fmt::format("The message '{}' is defined again in {}.", ReportedText(id), ReportedText(file)));
            // A repeat is added too, which changes nothing for later tests: three definitions of
            // one id give two warnings.
            seen.push_back(id);
        }
    }
}

const TypeInfo& MessageFileCheck::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MessageFileCheck>("MessageFileCheck")
                                      .Interface<PackageLintCheck>()
                                      .Interface<MapLintCheck>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common

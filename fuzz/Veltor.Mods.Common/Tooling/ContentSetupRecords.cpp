// Bytes as data-tree text of content set-up records. Every top-level entry
// is made into a package, a source, a download and a content definition;
// each is built or refused with one of the data-tree loading errors. The
// entry keys, and the keys of a source's install entries, go through the
// rules that turn them into class names and choose the entries of a run.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDefinition.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentDownload.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentPackageRecord.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSource.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSourceFinder.h"
#include "Veltor.Mods.Common/Tooling/ContentSetup/SourceInstallPanel.h"
#include "Veltor.Mods.Common/Tooling/Install/SourceInstallAction.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Fuzzing::Check;

void CheckTypeNames(std::string_view key) {
    const std::string action = SourceInstallAction::TypeNameOf(key);
    Check(action.ends_with(SourceInstallAction::TypeNameSuffix));
    Check(action.size() - SourceInstallAction::TypeNameSuffix.size() == key.substr(0, key.find('@')).size());
    Check(ContentSourceFinder::TypeNameOf(key).ends_with(ContentSourceFinder::TypeNameSuffix));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>(
            [&] { entries = ParseTextString(text, "records.yaml", true); }))
        return 0;
    for (const TextEntry& entry : entries) {
        if (entry.Key()) CheckTypeNames(entry.Key().View());
        const TextNode& node = entry.Node();
        Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { ContentPackageRecord package(node); });
        Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { ContentDownload download(node); });
        Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { ContentDefinition definition(node); });
        std::optional<ContentSource> source;
        Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { source.emplace(node); });
        if (!source || !source->InstallEntries) continue;
        for (const TextEntry& install : *source->InstallEntries)
            if (install.Key()) CheckTypeNames(install.Key().View());
        // With nothing selected only the first and last entries run.
        for (const TextEntry* chosen : SourceInstallPanel::EntriesToRun(*source->InstallEntries, {})) {
            const std::string_view key = chosen->Key().View();
            Check(key == SourceInstallPanel::BeforeEntryKey || key == SourceInstallPanel::AfterEntryKey);
        }
    }
    return 0;
}

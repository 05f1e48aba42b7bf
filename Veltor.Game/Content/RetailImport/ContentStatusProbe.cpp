/*
 * Counts the required files that hold data and derives one status from the count, keeping a flag
 * for each file.
 */
#include "Veltor.Game/Content/RetailImport/ContentStatusProbe.h"

#include "Veltor.Game/Content/RetailImport/RetailContentFiles.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& ContentStatusProbe::StaticType() {
    // Described once, on the first call; later calls return the same reference.
    static const TypeInfo& info = TypeInfo::Describe<ContentStatusProbe>("ContentStatusProbe").Creatable();
    return info;
}

ContentStatusInfo ContentStatusProbe::Inspect(const std::filesystem::path& contentFolder) const {
    ContentStatusInfo info;
    info.Folder = contentFolder.string();
    std::size_t found = 0;
    for (std::size_t i = 0; i < RetailContentFiles::RequiredNames.size(); ++i) {
        info.Present[i] = RetailContentFiles::FileHasContent(contentFolder, RetailContentFiles::RequiredNames[i]);
        if (info.Present[i]) ++found;
    }
    // An empty file does not count: five filled files and an empty sixth give found = 5, hence
    // Partial.
    info.Status = found == info.Present.size() ? ContentStatusInfo::Complete
                  : found > 0                  ? ContentStatusInfo::Partial
                                               : ContentStatusInfo::Missing;
    return info;
}

} // namespace Veltor

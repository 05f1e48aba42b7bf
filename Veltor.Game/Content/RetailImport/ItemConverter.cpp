/*
 * Copies the file behind a file item to the temporary path, replacing what is there, and answers
 * NotConverted for other kinds of item.
 */
#include "Veltor.Game/Content/RetailImport/ItemConverter.h"

#include "Veltor.Game/Content/RetailImport/LegacyItemFinder.h"

namespace Veltor {

int32_t ItemConverter::Convert(int64_t /*variant*/, LegacyItem& item, const std::filesystem::path& temporaryPath) {
    auto* file = dynamic_cast<FileLegacyItem*>(&item);
    if (file == nullptr) return NotConverted;
    std::filesystem::copy_file(file->Path(), temporaryPath, std::filesystem::copy_options::overwrite_existing);
    return Converted;
}

} // namespace Veltor

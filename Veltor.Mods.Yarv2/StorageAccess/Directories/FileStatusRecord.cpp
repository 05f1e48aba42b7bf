#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"

#include <sys/stat.h>

namespace Veltor::Yarv2 {

bool FileStatusRecord::IsDirectory() const noexcept { return S_ISDIR(Mode); }
bool FileStatusRecord::IsRegularFile() const noexcept { return S_ISREG(Mode); }

} // namespace Veltor::Yarv2

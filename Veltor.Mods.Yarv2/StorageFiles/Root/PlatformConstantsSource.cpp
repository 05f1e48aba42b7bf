#include "Veltor.Mods.Yarv2/StorageFiles/Root/PlatformConstantsSource.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"

namespace Veltor::Yarv2 {

bool PlatformConstantsSource::Load(PlatformConstants& constants) const {
    return GetCurrentPlatformConstants(constants);
}

bool PlatformConstantsSource::AdmitsPathMode() const {
    PlatformConstants running;
    return GetCurrentPlatformConstants(running);
}

const PlatformConstantsSource& PlatformConstantsSource::Current() {
    static const PlatformConstantsSource source;
    return source;
}

} // namespace Veltor::Yarv2

/*
 * Resets the platform paths before setting the override, and again in the destructor body, which
 * runs before directory_ is removed.
 */
#include "TestSupport/Files/TempSupportDirectory.h"

#include "Veltor.Game/Support/Files/PlatformPaths.h"

namespace Veltor::Testing {

TempSupportDirectory::TempSupportDirectory() {
    PlatformPaths::ResetForTesting();
    PlatformPaths::SetSupportDirectoryOverride(directory_.Path().string());
}

TempSupportDirectory::~TempSupportDirectory() { PlatformPaths::ResetForTesting(); }

} // namespace Veltor::Testing

/*
 * Counts a stop before it may throw, so a failed release still shows in StopCount().
 */
#include "Veltor.iOS/UIKit/SecurityScopedUrl.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::iOS {

void SecurityScopedUrl::StopAccessingSecurityScopedResource() {
    ++stops_;
    if (FailOnStop) throw IoError("The access to " + path_ + " could not be released.");
}

} // namespace Veltor::iOS

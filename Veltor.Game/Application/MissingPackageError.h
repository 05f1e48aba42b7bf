#pragma once

// The content package the launch names is not among the installed ones
// while others are (a folder renamed, a word mistyped): a mistake of the
// content or the launch, which the person can mend, not a crash.

#include "Veltor.Game/Support/Errors.h"

#include <string>

namespace Veltor {

class MissingPackageError : public InvalidOperationError {
public:
    explicit MissingPackageError(const std::string& message) : InvalidOperationError(message) {}
};

} // namespace Veltor

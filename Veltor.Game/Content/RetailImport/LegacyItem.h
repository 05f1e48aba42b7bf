#pragma once

// One unit of installed legacy content that the preparation converts into
// an engine file. Items may hold open files: whoever finds them disposes
// every one when done.

#include <string>

namespace Veltor {

class LegacyItem {
public:
    virtual ~LegacyItem() = default;
    // Stable across runs and at least 16 characters long.
    virtual const std::string& IdentityText() const = 0;
    // For diagnostics.
    virtual const std::string& DisplayText() const = 0;
    virtual void Dispose() = 0;
};

} // namespace Veltor

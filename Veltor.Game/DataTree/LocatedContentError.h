#pragma once

// A content mistake whose message already leads with the file and line of
// the entry it concerns ("rules/weapons.yaml:5: ..."): loaders further out
// pass it on as it is rather than name a place again.

#include "Veltor.Game/Support/Errors.h"

#include <string>

namespace Veltor {

class LocatedContentError : public ContentError {
public:
    explicit LocatedContentError(const std::string& message) : ContentError(message) {}
};

} // namespace Veltor

#pragma once

// A content mistake with the place of the entry it concerns: the file and
// line ("rules/weapons.yaml:5"). Its message is the mistake's own; Describe
// puts the place in front for the person who is to mend it. Loaders further
// out pass it on as it is rather than name a place again.

#include "Veltor.Game/Support/Errors.h"

#include <exception>
#include <string>
#include <utility>

namespace Veltor {

class LocatedContentError : public ContentError {
public:
    LocatedContentError(const std::string& message, std::string place)
        : ContentError(message), place_(std::move(place)) {}

    const std::string& Place() const noexcept { return place_; }

    // "<place>: <message>" for a located mistake, else the error's message.
    static std::string Describe(const std::exception& error) {
        if (const auto* located = dynamic_cast<const LocatedContentError*>(&error))
            return located->place_ + ": " + error.what();
        return error.what();
    }

private:
    std::string place_;
};

} // namespace Veltor

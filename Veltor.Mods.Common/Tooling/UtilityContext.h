#pragma once

// What a utility sub-command works on: the loaded content (its mod data),
// whose object creator knows every class the content can name.

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Simulation/WorldContent.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

class UtilityContext {
public:
    // The content must outlive the context.
    explicit UtilityContext(WorldContent& modData) : modData_(&modData) {}

    WorldContent& ModData() const noexcept { return *modData_; }

    // Makes the content the process's current content (CurrentContent), the
    // first step of most commands.
    void Publish() const noexcept { CurrentContent::Publish(modData_); }

    // InvalidOperationError for a content without an object creator.
    ObjectCreator& Creator() const {
        ObjectCreator* creator = modData_->Creator();
        if (creator == nullptr) throw InvalidOperationError("The loaded content has no object creator.");
        return *creator;
    }

private:
    WorldContent* modData_;
};

} // namespace Veltor::Common

#pragma once

// Whether the entity's owner is allied with the participant whose view the
// screen shows (the viewing participant; a screen that shows everyone's
// view counts as allied): the test of the status bars shown only to the
// owner's side. An entity without an owner is allied with nobody.

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class StatusBarViewer {
public:
    static bool AlliedWithOwner(const SimEntity& entity);
};

} // namespace Veltor::Common

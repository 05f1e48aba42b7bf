#pragma once

// Hands an object's deferred work to the game thread: it runs after the
// current logic step, when the delayed-action queue is drained. The object
// is kept alive until then.

#include <memory>

namespace Veltor::Common {

class DeferredCallTarget {
public:
    virtual ~DeferredCallTarget() = default;
    // The work to do once the current logic step is over.
    virtual void RunDeferred() = 0;
};

// Posts the object's RunDeferred, bound to the object. ArgumentNullError
// for a null object.
void QueueObjectCall(std::shared_ptr<DeferredCallTarget> object);
// Posts an action that calls the object's RunDeferred. ArgumentNullError
// for a null object.
void QueueCall(std::shared_ptr<DeferredCallTarget> object);

} // namespace Veltor::Common

#pragma once

#include "Veltor.Game/Support/Disposable.h"

#include <memory>

namespace Veltor {

class CompletionTask;

// Work that runs beside loaded content for the content's whole life, started
// by a BackgroundServiceFactory that the host registered. When the content's
// background work stops, the content calls Stop, waits for its task and then
// calls Dispose.
class BackgroundService : public Disposable {
public:
    // Asks the service to stop; the task finishes once it has. Must not
    // return null.
    virtual std::shared_ptr<CompletionTask> Stop() = 0;
};

} // namespace Veltor

/*
 * Releases a shown world in a fixed order, from Dispose or at the latest from the destructor.
 */
#include "Veltor.Game/Application/WorldPresenter.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/FirstError.h"

namespace Veltor {

// A null renderPart becomes a plain RenderPart, so Rendering has an object to return.
WorldPresenter::WorldPresenter(std::unique_ptr<SimulationWorld> world, std::unique_ptr<RenderPart> renderPart)
    : world_(std::move(world)), renderPart_(renderPart ? std::move(renderPart) : std::make_unique<RenderPart>()) {}

WorldPresenter::~WorldPresenter() {
    try {
        Dispose();
    } catch (...) { // NOLINT: a destructor must not throw; Dispose reports to explicit callers
    }
}

void WorldPresenter::Dispose() {
    if (disposed_) return;
    // Set first, so the destructor does not repeat a Dispose that failed.
    disposed_ = true;
    FirstError error;
    error.Guard([&] { world_.reset(); });
    error.Guard([&] { renderPart_->Dispose(); });
    error.Rethrow();
}

} // namespace Veltor

#pragma once

// Plays one configured sequence on the entity's named bodies, forwards or
// backwards, together with the entity's flagged sequence overlays.
//
// A flagged run holds the configured state flag from its start until the
// end of the frame in which the first body's sequence ended; then the flag
// is given back and the run's completion is called. Without a named body a
// flagged run raises the flag and never ends. The entity plays a forward
// run once when it starts, unless it was made without its build-up.
//
// Other components play the sequence backwards before an action of the
// entity (a sale, a transformation): PlayBackwardThenQueue then holds the
// first body on the sequence's first frame, raises the flag again (that
// token is not given back by the runner) and queues the action.
//
// The notifying runs play on every enabled named body without touching the
// flag, and tell the entity's sequence-end listeners once when the first of
// them ends.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceRunnerConfig.h"
#include "Veltor.Mods.Common/Interfaces/PreActionSequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Veltor {
class EntityAction;
class EntityInitContext;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class BodyAnimation;
class FlaggedSequenceOverlay;

class FlaggedSequenceRunner : public Object, public CreatedListener, public PreActionSequence {
public:
    using Callback = PreActionSequence::Callback;

    // The bodies are the entity's body animations whose name is listed, in
    // component order.
    FlaggedSequenceRunner(EntityInitContext& init, const FlaggedSequenceRunnerConfig& config);

    const FlaggedSequenceRunnerConfig& Config() const noexcept { return *config_; }
    const std::vector<BodyAnimation*>& Bodies() const noexcept { return bodies_; }
    const std::vector<FlaggedSequenceOverlay*>& Overlays() const noexcept { return overlays_; }
    bool SkipStart() const noexcept { return skipStart_; }
    // NoFlagToken while no flag is held.
    int32_t FlagToken() const noexcept { return flagToken_; }

    // The start: collects the overlays and plays forwards unless skipped.
    void OnStart(SimEntity& entity);
    void Created(SimEntity& entity) override { OnStart(entity); }

    // Null `done`: nothing is called at the end.
    virtual void PlayForward(SimEntity& entity, Callback done);
    virtual void PlayBackward(SimEntity& entity, Callback done);
    // Nothing is queued once the entity is destroyed or disposed.
    virtual void PlayBackwardThenQueue(SimEntity& entity, std::shared_ptr<EntityAction> action, bool queued);
    void PlayForwardAndNotify(SimEntity& entity, bool immediately);
    void PlayBackwardAndNotify(SimEntity& entity, bool immediately);

    // The run other components ask for before they act: backwards.
    void Start(SimEntity& entity, Callback done) override { PlayBackward(entity, std::move(done)); }
    void StartFor(SimEntity& entity, std::shared_ptr<EntityAction> action, bool queued = false) override {
        PlayBackwardThenQueue(entity, std::move(action), queued);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // A runner without bodies, for runners of another kind built on this one.
    explicit FlaggedSequenceRunner(const FlaggedSequenceRunnerConfig& config) : config_(&config) {}

private:
    void PlayFlagged(SimEntity& entity, Callback done, bool backward);
    void PlayAndNotify(SimEntity& entity, bool immediately, bool backward);
    void ObtainFlag(SimEntity& entity);

    const FlaggedSequenceRunnerConfig* config_;
    std::vector<BodyAnimation*> bodies_;
    std::vector<FlaggedSequenceOverlay*> overlays_;
    bool skipStart_ = false;
    int32_t flagToken_ = -1;
};

} // namespace Veltor::Common

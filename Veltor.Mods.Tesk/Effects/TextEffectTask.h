#pragma once

// The frame-end task of a component that shows an amount: it adds a rising
// text of the amount's decimal digits at the entity's centre, in the text
// colour of the colour source, for 30 ticks (or the configured lifetime of
// a component that shows amounts in its own owner's colour). The task keeps
// the entity alive and reads its centre when it runs, at the end of the
// frame.

#include <cstdint>
#include <memory>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Tesk {

class TextEffectTask {
public:
    static constexpr int32_t Lifetime = 30;

    // NullReferenceError for a null entity or colour source; the colour
    // source (a participant of the match) must outlive the task.
    TextEffectTask(std::shared_ptr<SimEntity> entity, const ParticipantObject* colourSource, int32_t amount,
                   int32_t lifetime = Lifetime);
    // In the colour of the entity's owner, for the given lifetime.
    // NullReferenceError for a null entity or one without an owner.
    static TextEffectTask InOwnColour(std::shared_ptr<SimEntity> entity, int32_t amount, int32_t lifetime);

    void operator()(SimulationWorld& world) const;

private:
    std::shared_ptr<SimEntity> entity_;
    const ParticipantObject* colourSource_;
    int32_t amount_;
    int32_t lifetime_;
};

} // namespace Veltor::Tesk

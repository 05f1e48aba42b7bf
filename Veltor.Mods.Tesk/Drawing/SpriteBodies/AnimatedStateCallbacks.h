#pragma once

// The completion callbacks of an animated state component's sequences, and
// the filter that picks entities of one kind by its name.

#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Tesk {

class AnimatedStateComponent;

// The opening sequence has ended: the component is open, its body loops the
// open sequence and the entity's voice speaks the opened line.
struct OpeningDoneCallback {
    AnimatedStateComponent* Component;
    SimEntity* Entity;

    void operator()() const;
};

// The closing sequence has ended: the component is idle and its body shows
// its default again.
struct ClosingDoneCallback {
    AnimatedStateComponent* Component;
    SimEntity* Entity;

    void operator()() const;
};

// True for an entity whose kind has exactly this name (ordinal comparison);
// false for one without a kind.
struct NameMatchFilter {
    std::string Name;

    bool operator()(const SimEntity& entity) const;
};

} // namespace Veltor::Tesk

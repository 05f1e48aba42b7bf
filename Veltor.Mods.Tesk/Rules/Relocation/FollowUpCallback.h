#pragma once

// Hands an entity that has been moved on someone's behalf to that source's
// follow-up, with the two objects the moving component's settings carry.
// An entity destroyed meanwhile is left alone.

#include <memory>

namespace Veltor {
class Object;
class SimEntity;
} // namespace Veltor

namespace Veltor::Tesk {

struct FollowUpCallback {
    SimEntity* Entity;
    SimEntity* Source;
    std::shared_ptr<Object> First;
    std::shared_ptr<Object> Second;

    // The entity, whether or not the follow-up ran.
    SimEntity& operator()() const;
};

} // namespace Veltor::Tesk

#pragma once

// The entity filter of a component that holds one entity: it keeps an
// entity that the owner's shared test does not accept and that is not the
// held one. The held entity is never kept, whatever the shared test says.

#include <functional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Tesk {

class ExcludeHeldEntity {
public:
    using SharedTest = std::function<bool(const SimEntity&)>;

    // The held entity may be null (nothing held: only the shared test
    // decides). ArgumentNullError for an empty shared test.
    ExcludeHeldEntity(const SimEntity* held, SharedTest sharedTest);

    // NullReferenceError for a null entity.
    bool operator()(const SimEntity* entity) const;

    const SimEntity* Held() const noexcept { return held_; }

private:
    const SimEntity* held_;
    SharedTest sharedTest_;
};

} // namespace Veltor::Tesk

#pragma once

// The filtered acceptors of an entity, in component order, as the
// components that ask them (class sets, acceptance gates) take them once at
// creation. A disabled acceptor counts as agreeing.

#include <cstddef>
#include <utility>
#include <vector>

namespace Veltor {
class Object;
class ParticipantObject;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class FilteredAcceptor;

class FilteredAcceptorList {
public:
    void Collect(const SimEntity& entity);
    std::size_t Count() const noexcept { return acceptors_.size(); }
    bool IsEmpty() const noexcept { return acceptors_.empty(); }

    // The other entity lives and its kind carries an acceptor override.
    static bool HasOverride(const SimEntity& other);
    bool AllAgree(const SimEntity& entity, const ParticipantObject* participant) const;
    bool AnyAgrees(const SimEntity& entity, const ParticipantObject* participant) const;

private:
    // Each acceptor with its component, for the enabled test.
    std::vector<std::pair<const FilteredAcceptor*, const Object*>> acceptors_;
};

} // namespace Veltor::Common

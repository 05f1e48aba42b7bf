#pragma once

// The tokens of a state flag that an entity holds once per holder (one per
// docked child, one per loaded shot): each holder that comes pushes a
// token, each one that leaves gives back the top one, and whoever drops all
// of its holders at once gives back the lot. A token the entity no longer
// holds (its flags were cleared behind the stack's back) is dropped without
// a give-back, as ConditionalComponent::GiveBackFlag does for one field.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

class SimEntity;

class FlagTokenStack {
public:
    // Grants the flag on the entity and pushes the token; nothing (and
    // NoFlagToken) for an empty name. Returns the token.
    int32_t Obtain(SimEntity& entity, const std::string& name);
    // Pushes a token obtained elsewhere; NoFlagToken is not pushed.
    void Push(int32_t token);
    // Gives the top token back on the entity; false when the stack is empty.
    bool GiveBackTop(SimEntity& entity);
    // Gives every token back, the top first.
    void GiveBackAll(SimEntity& entity);

    bool Empty() const noexcept { return tokens_.empty(); }
    std::size_t Size() const noexcept { return tokens_.size(); }
    // From the bottom up.
    std::span<const int32_t> Tokens() const noexcept { return tokens_; }

private:
    std::vector<int32_t> tokens_;
};

} // namespace Veltor

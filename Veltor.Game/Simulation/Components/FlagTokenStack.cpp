/*
 * Pairs each flag grant on an entity with one give-back, newest token first; the stack does not
 * store the entity, so callers pass in the one that granted the tokens.
 */
#include "Veltor.Game/Simulation/Components/FlagTokenStack.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"

namespace Veltor {

int32_t FlagTokenStack::Obtain(SimEntity& entity, const std::string& name) {
    int32_t token = NoFlagToken;
    ConditionalComponent::ObtainFlag(entity, name, token);
    Push(token);
    return token;
}

void FlagTokenStack::Push(int32_t token) {
    if (token != NoFlagToken) tokens_.push_back(token);
}

bool FlagTokenStack::GiveBackTop(SimEntity& entity) {
    if (tokens_.empty()) return false;
    int32_t token = tokens_.back();
    // Popped before the give-back, so each call shortens the stack and GiveBackAll ends.
    tokens_.pop_back();
    ConditionalComponent::GiveBackFlag(entity, token);
    return true;
}

void FlagTokenStack::GiveBackAll(SimEntity& entity) {
    while (GiveBackTop(entity)) {
    }
}

} // namespace Veltor

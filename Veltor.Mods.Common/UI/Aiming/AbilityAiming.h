#pragma once

// How the interface starts the local player's aim of a charged ability: the
// input mode its aiming style asks for becomes the world's input mode (a
// cell, a footprint, a heading, a spawn cell, a ring of reach), an ability
// of its own style opens its own mode, or, for an ability that needs no aim,
// its command goes at once. Only outside the
// synchronised simulation.

#include <string>

namespace Veltor::Common {

class ChargeTimer;
class ChargeTimerManager;
class ChargedAbility;

// While the timer is ready: the aiming notice, then the aim of its first
// unpaused ability under the timer's key.
void BeginAiming(ChargeTimer& timer);
// The aim of one ability under a command name of the manager.
void BeginAiming(ChargedAbility& ability, const std::string& commandName, ChargeTimerManager& manager);
// Whether the manager's timer of the key is active and ready: an aiming mode
// under the key stays only while it is.
bool AimingTimerReady(const ChargeTimerManager& manager, const std::string& key);

} // namespace Veltor::Common

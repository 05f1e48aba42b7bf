#pragma once

// The phases of one weapon impact case, in their only legal order; Done and
// Failed end it.

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

enum class ScenarioStepState : int32_t {
    WaitReady = 0,     // until the test entity stands
    CaptureBefore = 1, // the capture before the detonation is requested and read
    Detonate = 2,      // the weapon is fired
    Observe = 3,       // the effects are watched and checked
    CaptureAfter = 4,  // the capture after the detonation is read and compared
    AwaitSettled = 5,  // until every effect has left the world
    Done = 6,
    Failed = 7,
};

// The member's name; its number for a value outside the enumeration.
std::string ScenarioStepStateName(ScenarioStepState state);

} // namespace Veltor::Yarv2

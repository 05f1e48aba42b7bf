/*
 * Keeps two flags that start off and are neither saved nor announced when they change, so whoever
 * shows them has to read them again each time.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/InterfaceSwitches.h"

namespace Veltor::Yarv2 {

namespace {

bool assistModeSwitch = false;
bool secondaryModeSwitch = false;

} // namespace

bool InterfaceSwitches::AssistMode() noexcept { return assistModeSwitch; }
void InterfaceSwitches::SetAssistMode(bool on) noexcept { assistModeSwitch = on; }
bool InterfaceSwitches::SecondaryMode() noexcept { return secondaryModeSwitch; }
void InterfaceSwitches::SetSecondaryMode(bool on) noexcept { secondaryModeSwitch = on; }

} // namespace Veltor::Yarv2

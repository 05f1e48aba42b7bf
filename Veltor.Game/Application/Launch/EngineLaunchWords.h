#pragma once

// The words the engine's start-up reads (ApplicationCore's launch argument
// keys and the settings file's), for help texts and launch checks. The user
// settings' own words, "<Section>.<Field>=<value>", come on top.

#include "Veltor.Game/Settings/LaunchWord.h"

#include <span>

namespace Veltor {

std::span<const LaunchWord> EngineLaunchWords();

// The line that stands for every setting's word.
const LaunchWord& SettingsLaunchWord();

} // namespace Veltor

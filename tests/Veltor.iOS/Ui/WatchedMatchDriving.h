#pragma once

// The driver's program as a watched bot match of a package the driver lays
// out (the sample, or another package of content/ beside it).

#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/WatchedMatchLaunch.h"

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Testing::WatchedMatchDriving {

// The test's own options; `package` empty: the sample.
inline UiDriver::Options WatchedMatch(std::vector<std::string> words, const std::string& package = {}) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    options.Package = package;
    const std::string folder = package.empty() ? std::string("sample") : package;
    words.insert(words.begin(),
                 {"BotMatch=local", "Watch=on", "Content=" + (options.OutputFolder / "bundle" / folder).string()});
    options.Program = [words](iOS::ShellOptions shell) {
        return iOS::WatchedMatchLaunch::Run(iOS::WatchedMatchLaunch::Parse(words), std::move(shell));
    };
    return options;
}

} // namespace Veltor::Testing::WatchedMatchDriving

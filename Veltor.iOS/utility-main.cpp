// The veltor-utility program: one developer sub-command of a code module on
// a loaded content package (see UtilityLaunch.h for its words and exit
// statuses).

#include "Veltor.Game/Support/BuildVersion.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/StampedVersion.h"
#include "Veltor.iOS/Shell/UtilityLaunch.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    Veltor::BuildVersion::Set(Veltor::iOS::StampedVersion());
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Relative map paths resolve against the engine directory: in an
    // installed tree, its data folder.
    Veltor::iOS::AppShell::SettleEngineDirectory(words);
    const int status = Veltor::iOS::UtilityLaunch::Run(words);
    Veltor::ShutdownLogging();
    return status;
}

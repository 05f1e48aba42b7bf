#include "Veltor.Game/Application/SampleLoadScreen.h"

#include "Veltor.Game/Application/EngineStartupOperations.h"
#include "Veltor.Game/Application/Launch/LaunchRecord.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <optional>

namespace Veltor {

const TypeInfo& SampleLoadScreen::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SampleLoadScreen>("SampleLoadScreen").Interface<LoadScreen>().Creatable();
    return info;
}

void SampleLoadScreen::Init(ContentContext& context, const OrderedMap<std::string, std::string>&) {
    packageId_ = context.PackageId();
    WriteLogLine("debug", fmt::format("Loading {}", packageId_));
}

void SampleLoadScreen::Display() {
    // Shown every few dozen milliseconds during long loads: one line per
    // showing would flood the log.
    if (displays_++ == 0) WriteLogLine("debug", fmt::format("Showing the load screen of {}", packageId_));
}

void SampleLoadScreen::StartGame(const LaunchArguments& arguments) {
    const LaunchRecord launch(arguments);
    EngineStartupOperations operations;
    if (operations.StartUnderWay()) return;
    std::optional<EndpointList> target = launch.ConnectionTarget();
    if (target || !launch.DirectConnect.empty()) {
        // The menu takes the join; it comes with the menu world.
        operations.ShowMenuWorld();
        if (!launch.DirectConnect.empty())
            operations.DirectConnect(launch.DirectConnect);
        else
            operations.Connect(*target);
        return;
    }
    if (!launch.File.empty()) operations.OpenFile(launch.File);
}

} // namespace Veltor

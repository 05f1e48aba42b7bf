/*
 * Copies the four launch texts unchecked and leaves parsing to ConnectionTarget(), which reads
 * Connect anew at every call, so a later change to the field counts.
 */
#include "Veltor.Game/Application/Launch/LaunchRecord.h"

#include "Veltor.Game/Settings/LaunchArguments.h"

namespace Veltor {

LaunchRecord::LaunchRecord(const LaunchArguments& arguments)
    : DirectConnect(arguments.GetValue(DirectConnectKey, "")), Connect(arguments.GetValue(ConnectKey, "")),
      File(arguments.GetValue(FileKey, "")), ContentId(arguments.GetValue(ContentKey, "")) {}

std::optional<EndpointList> LaunchRecord::ConnectionTarget() const {
    std::optional<EndpointList> target;
    if (!Connect.empty()) EndpointList::TryParse(Connect, target);
    return target;
}

} // namespace Veltor

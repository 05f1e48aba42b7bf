/*
 * Turns ListenAddress settings into the endpoints a host opens, and those into the endpoints a
 * player on the same machine joins through. Each table row runs HostListenEndPoints first and
 * LocalJoinEndPoint on its results; both lists are compared as text, so their order and the IPv6
 * brackets count too. Texts that are no address must end in an ArgumentError.
 */
#include "Veltor.Game/Hosting/HostListenEndPoints.h"

#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace HostListenEndPointsTests {

std::vector<std::string> Texts(const std::vector<IpEndPoint>& endPoints) {
    std::vector<std::string> texts;
    for (const IpEndPoint& endPoint : endPoints) texts.push_back(endPoint.ToString());
    return texts;
}

struct ListenCase {
    std::string Setting;
    std::vector<std::string> Listens;
    std::vector<std::string> Joins;
};

TEST(HostListenEndPoints, EveryNetworkByDefaultOrTheOneAddressTheSettingNames) {
    const std::vector<ListenCase> cases = {
        {"", {"0.0.0.0:4321", "[::]:4321"}, {"127.0.0.1:4321", "[::1]:4321"}},
        {"127.0.0.1", {"127.0.0.1:4321"}, {"127.0.0.1:4321"}},
        {"10.213.0.1", {"10.213.0.1:4321"}, {"10.213.0.1:4321"}},
        {"0.0.0.0", {"0.0.0.0:4321"}, {"127.0.0.1:4321"}},
        {"::1", {"[::1]:4321"}, {"[::1]:4321"}},
        {"[fd00::5]", {"[fd00::5]:4321"}, {"[fd00::5]:4321"}},
    };
    for (const ListenCase& row : cases) {
        SCOPED_TRACE("ListenAddress '" + row.Setting + "'");
        ServerSettingsSection settings;
        settings.Port = 4321;
        settings.ListenAddress = row.Setting;
        const std::vector<IpEndPoint> listens = HostListenEndPoints(settings);
        EXPECT_EQ(Texts(listens), row.Listens);
        std::vector<IpEndPoint> joins;
        for (const IpEndPoint& each : listens) joins.push_back(LocalJoinEndPoint(each));
        EXPECT_EQ(Texts(joins), row.Joins);
    }
}

TEST(HostListenEndPoints, ATextThatIsNoAddressIsRefusedByName) {
    for (const char* text : {"localhost", "10.213.0.1:80", "300.1.1.1", " 127.0.0.1"}) {
        ServerSettingsSection settings;
        settings.ListenAddress = text;
        try {
            HostListenEndPoints(settings);
            ADD_FAILURE() << text << " was taken";
        } catch (const ArgumentError& error) {
            // The message must quote the setting exactly as given; for the last text that includes
            // its leading blank.
            EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what();
        }
    }
}

} // namespace HostListenEndPointsTests
} // namespace Veltor

/*
 * Tests the static PortMapping service with a fake discovery and fake routers, so no network is
 * used. Initialize starts the discovery, which hands over its devices at once through a callback;
 * TryForward and TryRemove then act on the device found last.
 */
#include "Veltor.Game/Network/Sockets/PortMapping.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Veltor {
namespace PortMappingTests {

class FakeDevice final : public PortMappingDevice {
public:
    explicit FakeDevice(std::string address) : address_(std::move(address)) {}
    void CreateMapping(const PortMap& map) override { Created.push_back(map); }
    void DeleteMapping(const PortMap& map) override {
        // Raised before the push, so Deleted lists only the removals that succeeded.
        if (FailDelete) throw std::runtime_error("refused");
        Deleted.push_back(map);
    }
    std::string Address() const override { return address_; }
    std::string Kind() const override { return "Upnp"; }
    std::vector<PortMap> Created;
    std::vector<PortMap> Deleted;
    bool FailDelete = false;

private:
    std::string address_;
};

// Finds the devices it is given at once; never touches the network.
class FakeDiscovery final : public PortMappingDiscovery {
public:
    void Start(std::function<void(std::shared_ptr<PortMappingDevice>)> found) override {
        ++Starts;
        for (auto& device : Devices) found(device);
    }
    bool IsRunning() const override { return Starts > 0; }
    std::vector<std::shared_ptr<PortMappingDevice>> Devices;
    int Starts = 0;
};

class PortMappingTest : public ::testing::Test {
protected:
    // Reset on both sides: before, because a second Initialize has no effect; after, so that no
    // fake device stays behind for other tests.
    void SetUp() override { PortMapping::ResetForTesting(); }
    void TearDown() override { PortMapping::ResetForTesting(); }
};

TEST_F(PortMappingTest, OffMeansNoDiscoveryAndNoForwarding) {
    auto discovery = std::make_shared<FakeDiscovery>();
    PortMapping::Initialize(false, discovery);
    EXPECT_EQ(PortMapping::Status(), PortMappingStatus::NotRunning);
    EXPECT_FALSE(PortMapping::TryForward(1234, 1234));
    EXPECT_FALSE(PortMapping::TryRemove());
    // A second initialisation after the setting changed starts nothing.
    PortMapping::Initialize(true, discovery);
    EXPECT_EQ(discovery->Starts, 0);
}

TEST_F(PortMappingTest, TheLastRouterFoundForwardsAndRemovesThePort) {
    auto discovery = std::make_shared<FakeDiscovery>();
    auto first = std::make_shared<FakeDevice>("192.0.2.1");
    auto second = std::make_shared<FakeDevice>("192.0.2.2");
    // Both are reported in this order and the later one replaces the earlier, so the mapping must
    // reach second while first stays unused.
    discovery->Devices = {first, second};
    // The 600 comes back below as the lifetime of the mapping in seconds.
    PortMapping::Initialize(true, discovery, 600);
    EXPECT_EQ(PortMapping::Status(), PortMappingStatus::DeviceFound);
    EXPECT_FALSE(PortMapping::TryRemove()); // nothing forwarded yet
    ASSERT_TRUE(PortMapping::TryForward(1234, 4321));
    EXPECT_TRUE(first->Created.empty());
    ASSERT_EQ(second->Created.size(), 1u);
    EXPECT_EQ(second->Created[0].PrivatePort, 1234);
    EXPECT_EQ(second->Created[0].PublicPort, 4321);
    EXPECT_EQ(second->Created[0].LifetimeSeconds, 600);
    EXPECT_TRUE(PortMapping::TryRemove());
    second->FailDelete = true;
    EXPECT_FALSE(PortMapping::TryRemove());
}

} // namespace PortMappingTests
} // namespace Veltor

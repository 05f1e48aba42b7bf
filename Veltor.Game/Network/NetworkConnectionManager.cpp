/*
 * Lets a connection deliver straight into a FrameCommandManager: an adapter passes every
 * FrameDataTarget call to the manager's method of the same name, and this Receive runs the general
 * one with it.
 */
#include "Veltor.Game/Network/NetworkConnection.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameDataTarget.h"

namespace Veltor {

namespace {

// The frame command manager as the receiving end of a connection.
class ManagerTarget final : public FrameDataTarget {
public:
    explicit ManagerTarget(FrameCommandManager& manager) : manager_(manager) {}

    void HandleFrameCommands(int32_t client, const FramePacketPtr& packet) override {
        manager_.HandleFrameCommands(client, packet);
    }
    void StoreClientFrameData(int32_t client, int32_t frame, const FramePacketPtr& packet) override {
        manager_.StoreClientFrameData(client, frame, packet);
    }
    void CheckSyncValue(const SyncCheckEntry& entry) override {
        manager_.CheckSyncValue(entry.Frame, entry.SyncHash, entry.SyncMask);
    }
    void ClientDropped(int32_t client, int32_t frame) override { manager_.ClientDropped(client, frame); }
    void SetSpeedFactor(float factor) override { manager_.SetSpeedFactor(factor); }
    uint8_t QueuedFrameValue() const override { return manager_.QueuedFrameValue(); }

private:
    // A reference, not owned: the manager must outlive the adapter.
    FrameCommandManager& manager_;
};

} // namespace

void NetworkConnection::Receive(FrameCommandManager& manager) {
    // Lives only for this call, which suffices because the general Receive keeps no reference to
    // its target. Being a FrameDataTarget, it selects that overload, so the call does not recurse.
    ManagerTarget target(manager);
    Receive(target);
}

} // namespace Veltor

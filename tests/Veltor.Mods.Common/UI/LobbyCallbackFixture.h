#pragma once

// A command manager for the lobby and player list callbacks: a connection
// that sends nothing anywhere, a session the test fills in as the host
// would synchronise it, and the texts of the immediate commands queued.

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common::LobbyTesting {

class SilentConnection final : public FrameConnection {
public:
    explicit SilentConnection(int32_t localIndex) : localIndex_(localIndex) {}
    int32_t LocalClientIndex() const override { return localIndex_; }
    void StartGame() override {}
    void Send(int32_t, std::span<const CommandRecord>) override {}
    void SendImmediate(std::span<const CommandRecord>) override {}
    void SendSync(int32_t, int32_t, int64_t) override {}
    void Receive(FrameCommandManager&) override {}
    void Dispose() override {}

private:
    int32_t localIndex_;
};

struct LobbyManager {
    explicit LobbyManager(int32_t localIndex = 1)
        : manager(
              std::make_unique<SilentConnection>(localIndex), [] { return int64_t{0}; },
              [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); }) {
        manager.SetGameSetup(std::make_unique<SessionInfo>());
    }

    SessionInfo& Session() { return manager.GameSetup(); }
    SessionClient& AddClient(int32_t index, std::string name) {
        SessionClient client;
        client.Index = index;
        client.Name = std::move(name);
        Session().Clients.push_back(client);
        return Session().Clients.back();
    }
    // The texts of the immediate commands queued so far; clears them.
    std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        for (const CommandRecord& record : manager.ImmediateCommands()) {
            EXPECT_TRUE(record.Immediate());
            texts.push_back(record.TargetText().value_or("<none>"));
        }
        manager.TakeImmediateCommands();
        return texts;
    }

    FrameCommandManager manager;
};

} // namespace Veltor::Common::LobbyTesting

#pragma once

// A command manager for worlds whose components read lobby options: it
// answers the options a test (or fuzz target) sets and issues nothing.

#include "Veltor.Game/Simulation/WorldCommandManager.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Testing {

class LobbyOptionsManager final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override {}
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view id) const override {
        const auto found = Options.find(id);
        if (found == Options.end()) return std::nullopt;
        return found->second;
    }
    int32_t FirstReadyClientIndex() const override { return 0; }

    // Option id -> the value the lobby chose.
    std::map<std::string, std::string, std::less<>> Options;
};

} // namespace Veltor::Testing

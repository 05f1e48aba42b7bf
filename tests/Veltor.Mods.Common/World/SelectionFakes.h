#pragma once

// Stand-ins for the world's selection and command manager, for tests and
// fuzz targets of code that acts on the selected entities and issues
// commands: the selection is whatever the test puts in it, and every issued
// command is kept in order.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::Testing {

class FakeSelection final : public Object, public MarkedEntitySet {
public:
    std::vector<SimEntity*> Members() const override { return members; }
    bool Contains(const SimEntity& e) const override {
        return std::find(members.begin(), members.end(), &e) != members.end();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeSelection>("FakeSelection").Interface<MarkedEntitySet>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<SimEntity*> members;
};

class RecordedCommands final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord& command) override { issued.push_back(command); }
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 1; }
    int32_t NetworkFrame() const override { return 1; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    std::vector<CommandRecord> issued;
};

} // namespace Veltor::Common::Testing

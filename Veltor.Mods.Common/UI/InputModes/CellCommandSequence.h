#pragma once

// The command sequence of a cell command mode for one pointer input: at the
// first advance it runs the mode's world call, then, for the primary button
// only, yields one local-only command of the local participant's own entity
// with the cell as its terrain target. Every pass builds a new record.

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class CellCommandSequence : public FirstPassSequence<CellCommandSequence> {
    struct Passkey {};

public:
    using WorldCall = std::function<void(SimulationWorld&)>;

    CellCommandSequence(SimulationWorld& world, std::shared_ptr<const WorldCall> worldCall, std::string commandName,
                        PackedCell cell, const PointerInput& input);
    CellCommandSequence(Passkey, SimulationWorld& world, std::shared_ptr<const WorldCall> worldCall,
                        std::string commandName, PackedCell cell, const PointerInput& input, State state);

    const CommandRecord& Current() const { return *current_; }

private:
    friend class FirstPassSequence<CellCommandSequence>;

    void StartPass();
    void ResumePass() noexcept { current_.reset(); }
    bool Advance() const noexcept { return current_.has_value(); }
    void EndPass() noexcept { current_.reset(); }
    std::unique_ptr<CellCommandSequence> NewPass() const;

    SimulationWorld* world_;
    std::shared_ptr<const WorldCall> worldCall_;
    std::string commandName_;
    PackedCell cell_;
    PointerInput input_;
    std::optional<CommandRecord> current_;
};

} // namespace Veltor::Common

#pragma once

// The entities a script's production order is waiting for, and the script
// function called once all of them are out. The function is called at most
// once: the batch is spent before the call, so that an error of the script,
// or a later production, never reaches it again. The error goes to the
// script context, never to the producer that announced the entity.

#include "Veltor.Game/Scripting/ScriptFunction.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor {
class ScriptContext;
class ScriptValue;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class ProducedBatch {
public:
    // Only a function is kept; a batch without one completes silently.
    ProducedBatch(ScriptContext& context, const ScriptValue& callback, int32_t count);
    ~ProducedBatch();
    ProducedBatch(const ProducedBatch&) = delete;
    ProducedBatch& operator=(const ProducedBatch&) = delete;

    // Lists the entity; true when it was the last one awaited. Nothing once
    // spent.
    bool Add(SimEntity& produced);
    // Spends the batch, then calls the function with the listed entities
    // that are still alive, in the order they came out.
    void Finish();
    bool Spent() const noexcept { return spent_; }
    bool HasCallback() const noexcept { return callback_.has_value(); }

private:
    ScriptContext* context_;
    std::optional<ScriptFunction> callback_;
    std::vector<std::weak_ptr<SimEntity>> produced_;
    std::size_t count_;
    bool spent_ = false;
};

} // namespace Veltor::Common

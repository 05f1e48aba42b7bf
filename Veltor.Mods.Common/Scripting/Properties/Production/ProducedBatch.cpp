/*
 * Collects the products a script awaits and hands the survivors to its function. Add holds them
 * weakly and reports when the count is reached; the caller then calls Finish, which moves the
 * function out of the batch, calls it and disposes it. A batch destroyed unfinished disposes the
 * function itself.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Production/ProducedBatch.h"

#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptValue.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include <exception>

namespace Veltor::Common {

// A count of zero or less becomes 0, so the first Add already reports completion.
ProducedBatch::ProducedBatch(ScriptContext& context, const ScriptValue& callback, int32_t count)
    : context_(&context), count_(count > 0 ? static_cast<std::size_t>(count) : 0) {
    if (callback.Kind() == ScriptValueKind::Function) callback_.emplace(ScriptFunction::CopyReference(callback));
}

ProducedBatch::~ProducedBatch() {
    if (callback_) callback_->Dispose();
}

bool ProducedBatch::Add(SimEntity& produced) {
    if (spent_) return false;
    produced_.push_back(produced.weak_from_this());
    return produced_.size() >= count_;
}

void ProducedBatch::Finish() {
    if (spent_) return;
    spent_ = true;
    std::optional<ScriptFunction> callback = std::move(callback_);
    // Moving from an optional leaves it engaged; without the reset HasCallback would stay true and
    // the destructor would dispose the moved-from function.
    callback_.reset();
    if (!callback) return;
    if (!callback->IsDisposed() && callback->Runtime() != nullptr && !context_->IsDisposed()) {
        std::vector<SimEntity*> alive;
        for (const std::weak_ptr<SimEntity>& hold : produced_)
            if (std::shared_ptr<SimEntity> entity = hold.lock(); entity != nullptr && !entity->IsDead())
                alive.push_back(entity.get());
        try {
            std::vector<ScriptValue> arguments;
            arguments.push_back(ScriptValueConversions::ToScriptValue(alive, *context_->Runtime(), context_));
            (void)callback->Call(arguments);
        } catch (const std::exception& error) {
            context_->FatalError(error);
        }
    }
    callback->Dispose();
}

} // namespace Veltor::Common

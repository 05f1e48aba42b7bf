/*
 * Runs the map's scripts for one world. WorldLoaded creates the script context, Tick drives it,
 * and the destructor disposes of it. Standard exceptions thrown by the context are caught in both
 * entry points and treated as fatal script errors instead of reaching the simulation. Options have
 * to be set before the world is loaded, as they are read only when the context is created.
 */
#include "Veltor.Mods.Common/Scripting/ScriptComponent.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Scripting/ScriptComponentConfig.h"

#include <fmt/format.h>

#include <exception>

namespace Veltor::Common {

std::unique_ptr<Object> ScriptComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<ScriptComponent>(*this);
}

const TypeInfo& ScriptComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScriptComponentConfig>("ScriptComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Scripts", &ScriptComponentConfig::Scripts)
                                      .Creatable();
    return info;
}

const TypeInfo& ScriptComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScriptComponent>("ScriptComponent")
                                      .Interface<WorldLoadedListener>()
                                      .Interface<TickingComponent>();
    return info;
}

ScriptComponent::ScriptComponent(const ScriptComponentConfig& config) : scripts_(config.Scripts) {}

// There is no context if the map has no scripts, the world was never loaded or loading failed.
ScriptComponent::~ScriptComponent() {
    if (context_ != nullptr) context_->Dispose();
}

// Keeps its own copy, so the caller's options need not outlive the call.
void ScriptComponent::UseContextOptions(const ScriptContextOptions& options) {
    options_ = std::make_unique<ScriptContextOptions>(options);
}

// A failed load leaves no context to ask, which is why it has a flag of its own.
bool ScriptComponent::FatalErrorOccurred() const noexcept {
    return loadFailed_ || (context_ != nullptr && context_->FatalErrorOccurred());
}

void ScriptComponent::WorldLoaded(SimulationWorld& world) {
    // Without scripts no context is made and Tick stays idle. A second call changes nothing, and a
    // failed load is not tried again.
    if (scripts_.empty() || context_ != nullptr || loadFailed_) return;
    // The types must be collected before the context is created, because it is given them in its
    // constructor.
    if (const ObjectCreator* creator = world.Creator())
        for (const TypeInfo* type : creator->AllTypes()) types_.Add(*type);
    try {
        context_ = std::make_unique<ScriptContext>(world, nullptr, types_, scripts_,
                                                   options_ != nullptr ? *options_ : ScriptContextOptions());
    } catch (const std::exception& error) {
        // No context to report through: the same report by hand.
        loadFailed_ = true;
        WriteLogLine(ScriptContext::LogChannel, fmt::format("The map scripts could not be loaded: {}", error.what()));
        // Ending the game is put off to the end of the frame, so the world is not ended in the
        // middle of loading.
        world.AddFrameEndTask([](SimulationWorld& w) { w.EndGame(); });
        return;
    }
    try {
        // A separate try block, because from here on a context exists and can report the error
        // itself, with the name of the function that failed.
        context_->WorldLoaded();
    } catch (const std::exception& error) {
        context_->FatalError(error, ScriptContext::WorldLoadedFunctionName);
    }
}

void ScriptComponent::Tick(SimEntity&) {
    if (context_ == nullptr) return;
    try {
        context_->Tick();
    } catch (const std::exception& error) {
        context_->FatalError(error, ScriptContext::TickFunctionName);
    }
}

} // namespace Veltor::Common

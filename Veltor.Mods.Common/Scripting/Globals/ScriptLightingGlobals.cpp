/*
 * Lets map scripts start named screen flashes and adjust the lighting tint. The constructor looks
 * up the flash and tint components of the world entity once and keeps plain pointers to them,
 * which the later calls use without a new search. Flash compares names over the stored list, while
 * the colour properties go through two helpers that cope with a missing tint.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptLightingGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ScreenFlashControl.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ScreenTintControl.h"

namespace Veltor::Common {
namespace {

using TintFactor = ScreenTintControl::Factor;

double ReadTint(const ScreenTintControl* tint, TintFactor factor) {
    return tint != nullptr ? static_cast<double>(tint->TintFactor(factor)) : 1.0;
}

// The value is not clamped here, but it is narrowed to float: a script that writes 0.1 hands over
// about 0.100000001, so an exact comparison after reading back can fail.
void WriteTint(ScreenTintControl* tint, TintFactor factor, double value) {
    if (tint != nullptr) tint->SetTintFactor(factor, static_cast<float>(value));
}

} // namespace

// Without a world entity the list stays empty and tint_ stays null, which turns Flash and the
// setters into no-ops. The pointers are not owned, so the components have to outlive this table.
ScriptLightingGlobals::ScriptLightingGlobals(ScriptContext& context) : ScriptGlobalTable(context) {
    SimEntity* world = context.World().WorldEntity();
    if (world == nullptr) return;
    for (ScreenFlashControl& flash : world->All<ScreenFlashControl>()) flashes_.push_back(&flash);
    tint_ = world->GetOrDefault<ScreenTintControl>();
}

std::unique_ptr<ScriptLightingGlobals> ScriptLightingGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptLightingGlobals>(context);
}

void ScriptLightingGlobals::Flash(const std::string& name, int32_t ticks) {
    // The loop does not stop at the first match, because several flashes may share one key.
    for (ScreenFlashControl* flash : flashes_)
        if (flash->FlashKey() == name) flash->Start(ticks);
}

double ScriptLightingGlobals::Red() const { return ReadTint(tint_, TintFactor::Red); }
void ScriptLightingGlobals::SetRed(double value) { WriteTint(tint_, TintFactor::Red, value); }
double ScriptLightingGlobals::Green() const { return ReadTint(tint_, TintFactor::Green); }
void ScriptLightingGlobals::SetGreen(double value) { WriteTint(tint_, TintFactor::Green, value); }
double ScriptLightingGlobals::Blue() const { return ReadTint(tint_, TintFactor::Blue); }
void ScriptLightingGlobals::SetBlue(double value) { WriteTint(tint_, TintFactor::Blue, value); }
double ScriptLightingGlobals::Ambient() const { return ReadTint(tint_, TintFactor::Ambient); }
void ScriptLightingGlobals::SetAmbient(double value) { WriteTint(tint_, TintFactor::Ambient, value); }

const TypeInfo& ScriptLightingGlobals::StaticType() {
    using T = ScriptLightingGlobals;
    // The default of -1 for ticks lives in this binding, not in the C++ signature, so C++ callers
    // have to pass it themselves.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptLightingGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{
                "Flash", "Starts the lighting flashes of the name for the ticks, -1 for each one's own duration."})
            .Marker(FieldDocumentationText{"Red", "The red part of the world's lighting tint."})
            .Marker(FieldDocumentationText{"Green", "The green part of the world's lighting tint."})
            .Marker(FieldDocumentationText{"Blue", "The blue part of the world's lighting tint."})
            .Marker(FieldDocumentationText{"Ambient", "The strength of the world's ambient light."})
            .Marker(ScriptGlobalNameMarker{"Lighting"})
            .PublicConstructor(&T::Make)
            .Method("Flash", &T::Flash, {Param("type"), Param("ticks", int32_t{-1})})
            .Property("Red", &T::Red, &T::SetRed)
            .Property("Green", &T::Green, &T::SetGreen)
            .Property("Blue", &T::Blue, &T::SetBlue)
            .Property("Ambient", &T::Ambient, &T::SetAmbient);
    return info;
}

} // namespace Veltor::Common

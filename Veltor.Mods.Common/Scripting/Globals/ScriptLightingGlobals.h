#pragma once

// The global table through which map scripts start the world's named screen
// flashes and read or change its lighting tint. Both belong to the drawing
// side; this table only sets their values, through the interfaces the world
// entity's components offer. A world without a tint reads 1.0 for every
// factor and ignores changes. Game thread only.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class ScreenFlashControl;
class ScreenTintControl;

class ScriptLightingGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptLightingGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptLightingGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Starts every flash of the name (exact match) for the ticks, -1 for each
    // one's own duration; nothing for a name no flash has.
    void Flash(const std::string& name, int32_t ticks);

    double Red() const;
    void SetRed(double value);
    double Green() const;
    void SetGreen(double value);
    double Blue() const;
    void SetBlue(double value);
    double Ambient() const;
    void SetAmbient(double value);

private:
    std::vector<ScreenFlashControl*> flashes_;
    ScreenTintControl* tint_ = nullptr;
};

} // namespace Veltor::Common

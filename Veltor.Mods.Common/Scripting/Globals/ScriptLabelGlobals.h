#pragma once

// The global table through which map scripts set the text and colour of
// the in-game interface's script label (LabelId in the panel PanelId). The
// label shows them from its next drawing on. Game thread only.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ScriptLabelGlobals final : public ScriptGlobalTable {
public:
    static constexpr std::string_view PanelId = "INGAME_ROOT";
    static constexpr std::string_view LabelId = "MISSION_TEXT";

    explicit ScriptLabelGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptLabelGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The colour is 32-bit ARGB, opaque white when none is given.
    // NullReferenceError when the panel or its label is missing.
    void SetText(const std::string& text, std::optional<int32_t> colour);
};

} // namespace Veltor::Common

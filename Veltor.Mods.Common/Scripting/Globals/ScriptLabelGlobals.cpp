/*
 * Gives map scripts a global table that writes to one interface label. StaticType describes the
 * table, with Make as its constructor, and SetText finds the label by id on each call, keeping no
 * widget pointer.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptLabelGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/TextSourceLabel.h"

#include <fmt/format.h>

namespace Veltor::Common {

ScriptLabelGlobals::ScriptLabelGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}

std::unique_ptr<ScriptLabelGlobals> ScriptLabelGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptLabelGlobals>(context);
}

void ScriptLabelGlobals::SetText(const std::string& text, std::optional<int32_t> colour) {
    // Both lookups come before either setter, so a missing panel or label throws with the label's
    // text and colour untouched.
    WidgetNode* panel = WidgetRoot::Instance().Root().GetById(PanelId);
    if (panel == nullptr) throw NullReferenceError(fmt::format("The interface has no panel '{}'.", PanelId));
    TextSourceLabel* label = panel->GetById<TextSourceLabel>(LabelId);
    if (label == nullptr) throw NullReferenceError(fmt::format("The panel '{}' has no label '{}'.", PanelId, LabelId));
    // Without a colour, -1 casts to 0xFFFFFFFF, opaque white. The cast keeps the bits of negative
    // arguments too: -65536 becomes 0xFFFF0000, opaque red.
    const ArgbColor shown(static_cast<uint32_t>(colour.value_or(-1)));
    // The closures capture by value because they can run after this call returns, when a reference
    // to the parameter could dangle.
    label->SetTextSource([text] { return text; });
    label->SetColourSource([shown] { return shown; });
}

const TypeInfo& ScriptLabelGlobals::StaticType() {
    using T = ScriptLabelGlobals;
    // Built once, on the first call. The empty default for the colour is what lets a script pass
    // the text alone.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptLabelGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{
                "SetText", "Shows the text on the map's label, in the colour (32-bit ARGB, white without one)."})
            .Marker(ScriptGlobalNameMarker{"UserInterface"})
            .PublicConstructor(&T::Make)
            .Method("SetText", &T::SetText, {Param("text"), Param("colour", std::optional<int32_t>())});
    return info;
}

} // namespace Veltor::Common

/*
 * Binds a text label to the description in the content's manifest. The constructor checks the
 * widget's kind and installs the text source, while StaticType describes Create with its argument
 * keys so that the logic can be built from a widget's arguments.
 */
#include "Veltor.Mods.Common/UI/MainMenu/ManifestTextLabelLogic.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Manifest/KeyedTextEntry.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace Veltor::Common {

ManifestTextLabelLogic::ManifestTextLabelLogic(WidgetNode& label, const LayoutContent& content) {
    auto* text = TypeCast<TextLabelControl>(&label);
    if (text == nullptr)
        throw NullReferenceError(fmt::format("The manifest text's widget {} is no text label.", label.Label()));
    // The description is captured when the lambda is made, so later calls return that value
    // without going back to the content. Neither this object nor the content is captured, so the
    // text does not depend on how long they live.
    text->TextSource = [shown = content.Manifest().Metadata().Description()]() -> std::optional<std::string> {
        return shown;
    };
}

std::unique_ptr<ManifestTextLabelLogic> ManifestTextLabelLogic::Create(WidgetNode& label, LayoutContent& content) {
    return std::make_unique<ManifestTextLabelLogic>(label, content);
}

const TypeInfo& ManifestTextLabelLogic::StaticType() {
    // Described once, at the first call. The keys stand in the order of Create's parameters: the
    // widget first, then the content.
    static const TypeInfo& info =
        TypeInfo::Describe<ManifestTextLabelLogic>("ManifestTextLabelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WidgetArgKeys::Content}, &ManifestTextLabelLogic::Create);
    return info;
}

} // namespace Veltor::Common

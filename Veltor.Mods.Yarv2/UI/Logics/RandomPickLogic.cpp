/*
 * Draws one text from the manifest's list and installs it as the text source of the widget.
 * Everything happens in the constructor, and the callback it leaves behind holds its own copy of
 * the text. The widget is checked before the section, so a wrong widget throws even when there is
 * nothing to choose from.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/RandomPickLogic.h"

#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/TextSourceLabel.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Yarv2/UI/Logics/RandomTextSection.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

RandomPickLogic::RandomPickLogic(WidgetNode& control, const LayoutContent& content) {
    auto* label = TypeCast<Common::TextSourceLabel>(&control);
    auto* button = TypeCast<Common::ClickableControl>(&control);
    if (label == nullptr && button == nullptr)
        throw NullReferenceError(fmt::format("The random text's widget {} is no label.", control.Label()));
    const RandomTextSection* section = content.Manifest().Get<RandomTextSection>();
    if (section == nullptr) return;
    const std::vector<std::string> choices = RandomTextSection::SplitChoices(section->Choices);
    if (choices.empty()) return;
    // The empty check above guarantees that a valid index exists: with three choices it must lie
    // between 0 and 2.
    std::string picked = choices[static_cast<std::size_t>(ProcessRandom().Next(static_cast<int32_t>(choices.size())))];
    // A widget that passes both casts is treated as a label.
    if (label != nullptr) {
        // Captured by value because the local string is gone when the source is called later.
        label->SetTextSource([picked] { return picked; });
        return;
    }
    button->LabelTextSource = [picked]() -> std::optional<std::string> { return picked; };
}

std::unique_ptr<RandomPickLogic> RandomPickLogic::Create(WidgetNode& control, LayoutContent& content) {
    return std::make_unique<RandomPickLogic>(control, content);
}

const TypeInfo& RandomPickLogic::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RandomPickLogic>("RandomPickLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WidgetArgKeys::Content}, &RandomPickLogic::Create);
    return info;
}

} // namespace Veltor::Yarv2

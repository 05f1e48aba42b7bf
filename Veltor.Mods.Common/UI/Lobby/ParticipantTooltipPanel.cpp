/*
 * Sets up a client's tooltip once, while the panel is constructed: it finds the client by index in
 * the session, gives the label a text source that holds the name, and sizes the tooltip from the
 * resulting text. Create turns the owning control into that index, and the type description names
 * the arguments Create receives. The panel has no fields of its own, so what lasts is the source
 * on the label and the tooltip's width.
 */
#include "Veltor.Mods.Common/UI/Lobby/ParticipantTooltipPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Lobby/ClientTooltipRegionControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <string>

namespace Veltor::Common {

ParticipantTooltipPanel::ParticipantTooltipPanel(const WorldCommandManager* manager, WidgetNode& tooltip,
                                                 std::optional<int32_t> clientIndex) {
    TextLabelControl& label = tooltip.GetByIdOrFail<TextLabelControl>(LabelId);
    const LabelFace& font = LabelFonts::Get(label.FontName);
    const SessionInfo* session = manager != nullptr ? manager->Session() : nullptr;
    // With no manager, session or index the label's source is left alone, but the width is still
    // set below.
    if (session != nullptr && clientIndex) {
        for (const SessionClient& client : session->Clients) {
            if (client.Index != *clientIndex) continue;
            // A copy: every new session state replaces the records.
            label.TextSource = [name = client.Name.value_or(std::string())]() -> std::optional<std::string> {
                return LocalizeText(MessageKey, {NameArgument, name});
            };
            break;
        }
    }
    // This has to follow the lookup, because the width is measured from the text the new source
    // gives. A missing source or an empty result is measured as an empty string.
    const std::optional<std::string> text = label.TextSource ? label.TextSource() : std::nullopt;
    // The label's left offset is counted twice to leave an equal margin on the right: a text 120
    // wide in a label at X 8 gives 120 + 16 = 136.
    tooltip.Bounds.Width = font.Measure(text.value_or(std::string())).X + 2 * label.Bounds.X;
}

std::unique_ptr<ParticipantTooltipPanel> ParticipantTooltipPanel::Create(FrameCommandManager* const& manager,
                                                                         WidgetNode& tooltip,
                                                                         ClientTooltipRegionControl* const& owner) {
    // The index is read from the owner once, here; a null owner gives no index.
    return std::make_unique<ParticipantTooltipPanel>(manager, tooltip,
                                                     owner != nullptr ? owner->ClientIndex() : std::nullopt);
}

const TypeInfo& ParticipantTooltipPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantTooltipPanel>("ParticipantTooltipPanel")
                                      .Base<WidgetLogic>()
                                      .Constructor({ClientTooltipRegionControl::ManagerArgument, WidgetArgKeys::Widget,
                                                    ClientTooltipRegionControl::OwnerArgument},
                                                   &ParticipantTooltipPanel::Create);
    return info;
}

} // namespace Veltor::Common

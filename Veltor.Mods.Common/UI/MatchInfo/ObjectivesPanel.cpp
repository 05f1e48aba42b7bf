/*
 * Lists one participant's objectives and keeps the list current through a change handler on the
 * entry list. The participant is chosen once, at construction; a later change of view does not
 * switch it. PopulateObjectivesList does both the first fill and each rebuild from the kept
 * template, while the callbacks in the rows pick up state changes without a rebuild. Dispose and
 * the destructor both end in Unsubscribe, which may run twice.
 */
#include "Veltor.Mods.Common/UI/MatchInfo/ObjectivesPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace Veltor::Common {

ObjectivesPanel::ObjectivesPanel(WidgetNode& widget, SimulationWorld& world) {
    const ParticipantObject* participant =
        world.ViewingParticipant() != nullptr ? world.ViewingParticipant() : world.LocalParticipant();
    auto& list = RequireJoinChild<ScrollAreaControl>(widget, ListId);
    // Both paths below empty the list, template included, so the clone is taken first and kept as
    // a member for later rebuilds.
    template_ = RequireJoinChild<WidgetNode>(list, RowTemplateId).Clone();
    entries_ = EntryListOf(participant);
    // Without an entry list the template row is still cleared away. The status label is not
    // required in this case and no handler is added.
    if (entries_ == nullptr) {
        list.RemoveChildren();
        return;
    }
    auto& status = RequireJoinChild<TextLabelControl>(widget, StatusLabelId);
    // The three texts are looked up once and copied into the callback, which then only chooses
    // among them by the current outcome.
    const std::string undecided = LocalizeText(UndecidedKey);
    const std::string won = LocalizeText(WonKey);
    const std::string lost = LocalizeText(LostKey);
    status.TextSource = [participant, undecided, won, lost]() -> std::optional<std::string> {
        switch (participant->Outcome()) {
        case 0: return undecided;
        case 1: return won;
        default: return lost;
        }
    };
    status.TextColourSource = [participant] {
        switch (participant->Outcome()) {
        case 0: return ArgbColor(UndecidedColour);
        case 1: return ArgbColor(WonColour);
        default: return ArgbColor(LostColour);
        }
    };
    // The handler below runs only on a change, so the first fill is made directly.
    PopulateObjectivesList(*entries_, list, *template_);
    // The list outlives neither the panel nor its widget: the handler goes
    // on dispose.
    ScrollAreaControl* shown = &list;
    changedHandler_ =
        entries_->AddChangedHandler([this, shown, participant, live = live_](ParticipantObject& changed, bool) {
            // The handler holds its own share of the live flag and tests it before touching this,
            // so a call after Unsubscribe does nothing. Changes of other participants are ignored
            // by comparing addresses.
            if (*live && &changed == participant) PopulateObjectivesList(*entries_, *shown, *template_);
        });
}

ObjectivesPanel::~ObjectivesPanel() { Unsubscribe(); }

void ObjectivesPanel::Dispose(bool disposing) {
    Unsubscribe();
    WidgetLogic::Dispose(disposing);
}

void ObjectivesPanel::Unsubscribe() {
    *live_ = false;
    // The entry list must still exist while a handler is registered. Resetting the id afterwards
    // makes a second call skip the removal.
    if (changedHandler_ && entries_ != nullptr) entries_->RemoveChangedHandler(*changedHandler_);
    changedHandler_.reset();
}

void ObjectivesPanel::PopulateObjectivesList(const IndexedEntryList& entries, ScrollAreaControl& list,
                                             const WidgetNode& rowTemplate) {
    list.RemoveChildren();
    const std::vector<IndexedEntry>& all = entries.Entries();
    std::vector<std::size_t> order(all.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Positions are sorted, not entries, since rows find their entry by position. Kinds
    // "Secondary", "Primary", "Primary" give the order 1, 2, 0; equal kinds keep their order.
    std::stable_sort(order.begin(), order.end(),
                     [&all](std::size_t a, std::size_t b) { return all[a].Kind < all[b].Kind; });
    const IndexedEntryList* source = &entries;
    for (std::size_t index : order) {
        std::shared_ptr<WidgetNode> row = rowTemplate.Clone();
        auto* box = TypeCast<ToggleBoxControl>(row.get());
        // The row itself has to be the check box; a box nested inside another widget is not
        // accepted.
        if (box == nullptr) throw InvalidCastError(fmt::format("The objective row {} is no check box.", row->Label()));
        // The entry is read at each call: entries are only ever appended.
        auto entry = [source, index]() -> const IndexedEntry& { return source->Entries()[index]; };
        RequireJoinChild<TextLabelControl>(*row, TypeLabelId).TextSource = [entry]() -> std::optional<std::string> {
            return entry().Kind;
        };
        box->CheckedSource = [entry] { return entry().State != IndexedEntry::Pending; };
        // A pending entry also yields the failed mark here, but CheckedSource reports its box as
        // unchecked.
        box->MarkKindSource = [entry] {
            return std::string(entry().State == IndexedEntry::Completed ? CompletedMark : FailedMark);
        };
        box->LabelTextSource = [entry]() -> std::optional<std::string> { return entry().Text; };
        list.AddChild(std::move(row));
    }
}

const TypeInfo& ObjectivesPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ObjectivesPanel>("ObjectivesPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &ObjectivesPanel::Create);
    return info;
}

} // namespace Veltor::Common

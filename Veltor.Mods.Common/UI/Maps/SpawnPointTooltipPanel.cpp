/*
 * Fills a spawn marker's tooltip from the map preview that opened it. The constructor looks up the
 * template's label and picture children and binds callbacks on them and on the host. Before a
 * draw, UpdateState reads the hovered spawn from the preview and writes name, faction, team and
 * sizes into a shared State and the widgets' bounds. The bound callbacks then answer from that
 * State, which they hold weakly, so they do not keep it alive after the panel is gone.
 */
#include "Veltor.Mods.Common/UI/Maps/SpawnPointTooltipPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

namespace Veltor::Common {

// Owned by the panel and watched by the callbacks. The widgets are held weakly so that the tooltip
// never prolongs their life, while the two font pointers refer to entries of the font table, which
// must outlive the state.
struct SpawnPointTooltipPanel::State {
    std::weak_ptr<WidgetNode> preview;
    std::weak_ptr<WidgetNode> widget;
    std::weak_ptr<WidgetNode> nameLabel;
    std::weak_ptr<WidgetNode> flag;
    std::weak_ptr<WidgetNode> teamLabel;
    const LabelFace* nameFont = nullptr;
    const LabelFace* teamFont = nullptr;
    std::string nameText;
    // Without a value the flag is hidden and the name starts at the left margin.
    std::optional<std::string> factionId;
    std::string disabledSpawnText;
    std::string freeSpawnText;
    bool showFreeSpawns = false;
    bool shown = true;
    // Stays -1 until the first update finds a marker to show; from then on 0 means no team, and
    // only numbers above 0 show the team line.
    int32_t team = -1;
    int32_t heightWithTeam = 0;
    int32_t heightWithoutTeam = 0;
    int32_t margin = 0;
    // The team line, made again only when the number changes.
    std::optional<int32_t> textTeam;
    std::string teamText;

    // The reference points into this state and its text changes with the next different number, so
    // callers copy it. Drawing team 2 over many frames localises once; moving to a marker of team
    // 3 does so again.
    const std::string& TeamText(int32_t number) {
        if (textTeam != number) {
            teamText = LocalizeText(TeamTextKey, {TeamArgument, number});
            textTeam = number;
        }
        return teamText;
    }
    // The temporary lock ends with the call, so the pointer is good only while another owner keeps
    // the preview alive. Callers use it at once and do not store it.
    MapPreviewControl* Preview() const { return TypeCast<MapPreviewControl>(preview.lock().get()); }
};

namespace SpawnPointTooltipPanelDetail {

void UpdateState(SpawnPointTooltipPanel::State& s) {
    const std::shared_ptr<WidgetNode> widget = s.widget.lock();
    const std::shared_ptr<WidgetNode> name = s.nameLabel.lock();
    const std::shared_ptr<WidgetNode> flag = s.flag.lock();
    const std::shared_ptr<WidgetNode> teamLabel = s.teamLabel.lock();
    MapPreviewControl* preview = s.Preview();
    // With any part gone, nothing is touched and the last state stands.
    if (widget == nullptr || name == nullptr || flag == nullptr || teamLabel == nullptr || preview == nullptr) return;

    // Undoes the hiding that an earlier free marker may have caused.
    s.shown = true;
    const int32_t hovered = preview->HoveredSpawn;
    const MapPreviewControl::OccupantTable occupants =
        preview->GetOccupants ? preview->GetOccupants() : MapPreviewControl::OccupantTable();
    const auto found = occupants.find(hovered);
    int32_t teamWidth = 0;
    if (found != occupants.end()) {
        s.nameText = found->second.Name;
        s.factionId = found->second.FactionId.empty() ? std::nullopt : std::optional(found->second.FactionId);
        // Must be set before the team text is asked for below: the label's TextSource reads this
        // field, and would otherwise give the previous marker's team for measuring.
        s.team = found->second.Team;
        widget->Bounds.Height = s.team > 0 ? s.heightWithTeam : s.heightWithoutTeam;
        const std::optional<std::string> shownTeam = static_cast<TextLabelControl&>(*teamLabel).TextSource
                                                         ? static_cast<TextLabelControl&>(*teamLabel).TextSource()
                                                         : std::nullopt;
        teamWidth = s.teamFont->Measure(shownTeam.value_or(std::string())).X;
    } else {
        if (!s.showFreeSpawns) {
            s.shown = false;
            // Name, team and sizes keep their old values here, which does not show because the
            // visibility callback tests the shown flag.
            return;
        }
        const bool disabled = preview->GetDisabledSpawns && preview->GetDisabledSpawns().contains(hovered);
        s.nameText = disabled ? s.disabledSpawnText : s.freeSpawnText;
        s.factionId.reset();
        s.team = 0;
        widget->Bounds.Height = s.heightWithoutTeam;
    }
    // With margin 5 and a flag at 5 that is 30 wide, the name starts at 40; without a flag it
    // starts at 5.
    name->Bounds.X = s.factionId ? flag->Bounds.X + flag->Bounds.Width + s.margin : s.margin;
    name->Bounds.Width = s.nameFont->Measure(s.nameText).X;
    // The wider line decides. A name at 40 that is 80 wide needs 125, a team text of 60 needs 70,
    // so the tooltip becomes 125 wide.
    widget->Bounds.Width = std::max(teamWidth + 2 * s.margin, name->Bounds.X + name->Bounds.Width + s.margin);
    teamLabel->Bounds.Width = widget->Bounds.Width;
}

} // namespace SpawnPointTooltipPanelDetail

SpawnPointTooltipPanel::SpawnPointTooltipPanel(WidgetNode& widget, TooltipHostControl& host,
                                               std::weak_ptr<WidgetNode> preview, bool showFreeSpawns)
    : state_(std::make_shared<State>()) {
    State& s = *state_;
    s.preview = std::move(preview);
    // Checked before any widget is changed, so a wrong preview leaves the tooltip untouched.
    if (s.Preview() == nullptr) throw NullReferenceError("The spawn point tooltip needs the map preview it describes.");
    // This needs a widget owned by a shared pointer; otherwise the weak pointer stays empty and
    // each update returns early.
    s.widget = widget.weak_from_this();
    s.showFreeSpawns = showFreeSpawns;
    s.shown = true;
    // Bound ahead of the lookups that can throw: if one does, the state is destroyed with the
    // panel and this callback answers false.
    widget.IsVisible = [state = std::weak_ptr<State>(state_)] {
        const std::shared_ptr<State> held = state.lock();
        if (held == nullptr) return false;
        const MapPreviewControl* shownPreview = held->Preview();
        return shownPreview != nullptr && shownPreview->HoveredSpawn != -1 && held->shown;
    };

    TextLabelControl& name = widget.GetByIdOrFail<TextLabelControl>(NameLabelId);
    // The template must hold the flag: it is bound whatever the lookup gave.
    PictureControl* flag = widget.GetById<PictureControl>(FlagId);
    if (flag == nullptr) throw NullReferenceError(fmt::format("The spawn point tooltip has no {} picture.", FlagId));
    TextLabelControl& team = widget.GetByIdOrFail<TextLabelControl>(TeamLabelId);
    s.heightWithoutTeam = widget.GetByIdOrFail(SingleLineId).Bounds.Height;
    s.heightWithTeam = widget.GetByIdOrFail(TwoLinesId).Bounds.Height;
    s.nameLabel = name.weak_from_this();
    s.flag = flag->weak_from_this();
    s.teamLabel = team.weak_from_this();
    s.nameFont = &LabelFonts::Get(name.FontName);
    s.teamFont = &LabelFonts::Get(team.FontName);
    // The template's width serves as the margin, not as a width. It has to be read here, because
    // the first update overwrites the bounds with the computed width.
    s.margin = widget.Bounds.Width;
    s.disabledSpawnText = LocalizeText(DisabledSpawnKey);
    s.freeSpawnText = LocalizeText(FreeSpawnKey);

    const std::weak_ptr<State> weak = state_;
    // The update hangs on the host and not on the tooltip widget, whose own visibility depends on
    // the result.
    host.DrawCallback = [weak] {
        if (const std::shared_ptr<State> held = weak.lock()) SpawnPointTooltipPanelDetail::UpdateState(*held);
    };
    name.TextSource = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr ? held->nameText : std::string();
    };
    flag->IsVisible = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && held->factionId.has_value();
    };
    flag->ImageCollectionSource = []() -> std::optional<std::string> { return std::string(FlagCollection); };
    flag->ImageNameSource = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr ? held->factionId : std::nullopt;
    };
    team.TextSource = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        // Below 1 the text is empty, so an occupant without a team adds no text to the width
        // measured in UpdateState.
        if (held == nullptr || held->team < 1) return std::string();
        return held->TeamText(held->team);
    };
    team.IsVisible = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && held->team > 0;
    };
}

// Drops the panel's strong reference; callbacks still bound to widgets then report hidden or
// empty.
SpawnPointTooltipPanel::~SpawnPointTooltipPanel() = default;

std::unique_ptr<SpawnPointTooltipPanel> SpawnPointTooltipPanel::Create(WidgetNode& widget, TooltipHostControl& host,
                                                                       const std::weak_ptr<WidgetNode>& preview,
                                                                       const bool& showFreeSpawns) {
    return std::make_unique<SpawnPointTooltipPanel>(widget, host, preview, showFreeSpawns);
}

void SpawnPointTooltipPanel::UpdateBeforeDraw() { SpawnPointTooltipPanelDetail::UpdateState(*state_); }

const TypeInfo& SpawnPointTooltipPanel::StaticType() {
    // The argument keys stand in the order of Create's parameters and must change together with
    // them.
    static const TypeInfo& info =
        TypeInfo::Describe<SpawnPointTooltipPanel>("SpawnPointTooltipPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, TooltipHostControl::HostArgument, MapPreviewControl::PreviewArgument,
                          MapPreviewControl::ShowUnoccupiedArgument},
                         &SpawnPointTooltipPanel::Create);
    return info;
}

} // namespace Veltor::Common

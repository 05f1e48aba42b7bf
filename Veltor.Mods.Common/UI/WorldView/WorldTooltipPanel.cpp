/*
 * Fills a tooltip's labels and flag from whatever a world view's hover test found last, and fits
 * the widget to the texts. The constructor looks up the children, records the layout's
 * measurements and installs callbacks; from then on the host's draw callback runs Update, which
 * reads the hover kind, has Describe collect an entity's texts and recomputes the bounds. The
 * labels read a text block they share with the state, while the visibility test and the draw
 * callback reach the state weakly and do nothing once it is gone. The hover kinds are compared by
 * order, so that order matters here.
 */
#include "Veltor.Mods.Common/UI/WorldView/WorldTooltipPanel.h"

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/EntityTooltip.h"
#include "Veltor.Mods.Common/Markers/ExtraTooltipSource.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"
#include "Veltor.Mods.Common/UI/WorldView/WorldViewportControl.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

namespace WorldTooltipPanelDetail {

// Kept apart from State so that the label callbacks can own the texts without also keeping the
// borrowed label pointers of State alive.
struct WorldTooltipTexts {
    std::string Name, Extra, Flag, Owner;
    bool ShowOwner = false;
    ArgbColor OwnerColour{WorldTooltipPanel::DefaultOwnerColour};
};

// The entity's first tooltip, as the world view picks it.
const EntityTooltip* WorldTooltipFirst(const SimEntity& entity) {
    for (const EntityTooltip& tooltip : entity.All<EntityTooltip>()) return &tooltip;
    return nullptr;
}

} // namespace WorldTooltipPanelDetail

// The label pointers are borrowed from the widget's tree and are good only while the widget lives,
// so Update locks Widget before it follows them.
struct WorldTooltipPanel::State {
    std::weak_ptr<WidgetNode> Widget;
    std::weak_ptr<WidgetNode> Hover;
    SimulationWorld* World = nullptr;
    TextLabelControl* Name = nullptr;
    TextLabelControl* Owner = nullptr;
    TextLabelControl* Extra = nullptr;
    const LabelFace* NameFont = nullptr;
    const LabelFace* OwnerFont = nullptr;
    int32_t TallHeight = 0;
    int32_t ShortHeight = 0;
    int32_t ExtraTop = 0;
    int32_t ExtraTopShort = 0;
    std::shared_ptr<WorldTooltipPanelDetail::WorldTooltipTexts> Texts =
        std::make_shared<WorldTooltipPanelDetail::WorldTooltipTexts>();

    // The lock ends on return, so the pointer keeps nothing alive and is for immediate use. The
    // cast holds because the constructor fills Hover from a WorldViewportControl.
    const WorldViewportControl* HoverSource() const {
        const std::shared_ptr<WidgetNode> hover = Hover.lock();
        return static_cast<const WorldViewportControl*>(hover.get());
    }
    // The same choice as in WorldViewportControl::UpdateHover, so that the hover test and the
    // texts are judged for one participant.
    const ParticipantObject* Viewer() const {
        return World->ViewingParticipant() != nullptr ? World->ViewingParticipant() : World->LocalParticipant();
    }
    // The name, the owner line and the extra lines of an entity (or of the
    // image of one) whose owner is the one given.
    void Describe(const SimEntity& entity, const ParticipantObject* owner);
    void Update();
};

// Update must have cleared Extra and ShowOwner first: extra lines are appended, and ShowOwner is
// written only for an owner the tooltip does not hide.
void WorldTooltipPanel::State::Describe(const SimEntity& entity, const ParticipantObject* owner) {
    WorldTooltipPanelDetail::WorldTooltipTexts& texts = *Texts;
    const ParticipantObject* viewer = Viewer();
    if (const EntityTooltip* tooltip = WorldTooltipPanelDetail::WorldTooltipFirst(entity)) {
        if (owner != nullptr && !tooltip->HidesOwner(entity)) {
            texts.ShowOwner = tooltip->ShowsOwner(entity);
            if (texts.ShowOwner) texts.OwnerColour = owner->CurrentColour();
        }
        // Without an owner or a viewer there is no stance to ask for, and the name is requested
        // with relation 0.
        const int32_t relation =
            owner != nullptr && viewer != nullptr ? static_cast<int32_t>(owner->StanceToward(viewer)) : 0;
        texts.Name = tooltip->NameFor(entity, relation);
    }
    for (const ExtraTooltipSource& source : entity.All<ExtraTooltipSource>()) {
        if (!source.IsVisibleTo(viewer)) continue;
        // The separator goes in only when some text is already there: sources giving A and B yield
        // A, a line break, then B.
        if (!texts.Extra.empty()) texts.Extra += ExtraSeparator;
        texts.Extra += source.Text();
    }
    // ShowOwner can be true only if the branch above met an owner, which is what allows the
    // dereference here.
    if (texts.ShowOwner) {
        texts.Flag = owner->FactionName();
        texts.Owner = owner->PlayerName();
    }
}

void WorldTooltipPanel::State::Update() {
    const WorldViewportControl* hover = HoverSource();
    // The kinds ordered before EntityHover leave the last texts and bounds as they are; the
    // IsVisible callback hides the tooltip for them.
    if (hover == nullptr || hover->HoverKind() < WorldViewportControl::EntityHover) return;
    const std::shared_ptr<WidgetNode> widget = Widget.lock();
    if (widget == nullptr) return;
    WorldTooltipPanelDetail::WorldTooltipTexts& texts = *Texts;
    // Flag, Owner and OwnerColour may keep old values, because the controls that show them are
    // hidden while ShowOwner is false.
    texts.Extra.clear();
    texts.ShowOwner = false;
    const ParticipantObject* owner = nullptr;
    switch (hover->HoverKind()) {
    case WorldViewportControl::EntityHover:
        if (const SimEntity* entity = hover->HoverEntity()) {
            owner = entity->Owner();
            Describe(*entity, owner);
        }
        break;
    case WorldViewportControl::FrozenImageHover:
        // The image speaks for its entity while the entity lives, with the
        // owner it had when the viewer last saw it.
        if (const std::shared_ptr<FrozenImage> image = hover->HoverFrozen()) {
            if (const SimEntity* live = image->LiveEntity()) {
                owner = image->Owner();
                Describe(*live, owner);
            }
        }
        break;
    case WorldViewportControl::ProviderHover: texts.Name = hover->HoverText().value_or(std::string()); break;
    default: break;
    }

    const Int2Pair nameSize = NameFont->Measure(texts.Name);
    const Int2Pair extraSize = NameFont->Measure(texts.Extra);
    const int32_t x = Name->Bounds.X;
    const int32_t width = std::max(nameSize.X, extraSize.X);
    Name->Bounds.Width = width;
    // The name's left offset serves as the right margin too: an offset of 7 and a text 100 wide
    // give a width of 114.
    widget->Bounds.Width = width + 2 * x;
    if (texts.ShowOwner) {
        widget->Bounds.Height = TallHeight;
        // The owner line can be the wider one. With its label at 40, a text 90 wide and a margin
        // of 7 it needs 137, which wins over 114.
        widget->Bounds.Width = std::max(widget->Bounds.Width, Owner->Bounds.X + OwnerFont->Measure(texts.Owner).X + x);
    } else {
        widget->Bounds.Height = ShortHeight;
    }
    if (!texts.Extra.empty()) {
        // The height was set afresh above, so this addition does not pile up from one draw to the
        // next. The label's layout height is added to the measured one.
        widget->Bounds.Height += extraSize.Y + Extra->Bounds.Height;
        Extra->Bounds.Y = texts.ShowOwner ? ExtraTop : ExtraTopShort;
    }
}

// The lookups that can throw all come before the first callback is installed, so a failed
// construction leaves no callback behind. The widget and the hover control must already be owned
// by shared pointers, or their weak references are empty.
WorldTooltipPanel::WorldTooltipPanel(WidgetNode& widget, TooltipHostControl& host, SimulationWorld& world,
                                     WorldViewportControl& hover)
    : state_(std::make_shared<State>()) {
    State& s = *state_;
    s.Widget = widget.weak_from_this();
    s.Hover = hover.weak_from_this();
    s.World = &world;
    s.Name = &widget.GetByIdOrFail<TextLabelControl>(NameLabelId);
    s.Owner = &widget.GetByIdOrFail<TextLabelControl>(OwnerLabelId);
    s.Extra = &widget.GetByIdOrFail<TextLabelControl>(ExtraLabelId);
    PictureControl& flag = widget.GetByIdOrFail<PictureControl>(FlagImageId);
    s.NameFont = &LabelFonts::Get(s.Name->FontName);
    s.OwnerFont = &LabelFonts::Get(s.Owner->FontName);
    s.TallHeight = widget.GetByIdOrFail(TallHeightId).Bounds.Height;
    s.ShortHeight = widget.GetByIdOrFail(ShortHeightId).Bounds.Height;
    s.ExtraTop = s.Extra->Bounds.Y;
    // Moves the extra label up by the difference between the two heights: a top of 50 with heights
    // of 45 and 25 becomes 30.
    s.ExtraTopShort = s.ExtraTop + s.ShortHeight - s.TallHeight;

    const std::weak_ptr<State> weak = state_;
    const auto texts = s.Texts;
    widget.IsVisible = [weak] {
        const std::shared_ptr<State> live = weak.lock();
        const WorldViewportControl* source = live != nullptr ? live->HoverSource() : nullptr;
        return source != nullptr && source->HoverKind() > WorldViewportControl::HiddenGroundHover;
    };
    // The host puts its idle callback back when it hides the tooltip.
    host.DrawCallback = [weak] {
        if (const std::shared_ptr<State> live = weak.lock()) live->Update();
    };
    // These callbacks own the texts, so a label asked after the panel is gone still reads valid
    // strings, only no longer refreshed.
    s.Name->TextSource = [texts]() -> std::optional<std::string> { return texts->Name; };
    flag.IsVisible = [texts] { return texts->ShowOwner; };
    flag.ImageCollectionSource = []() -> std::optional<std::string> { return std::string(FlagCollection); };
    flag.ImageNameSource = [texts]() -> std::optional<std::string> { return texts->Flag; };
    s.Owner->IsVisible = [texts] { return texts->ShowOwner; };
    s.Owner->TextSource = [texts]() -> std::optional<std::string> { return texts->Owner; };
    s.Owner->TextColourSource = [texts] { return texts->OwnerColour; };
    s.Extra->TextSource = [texts]() -> std::optional<std::string> { return texts->Extra; };
}

WorldTooltipPanel::~WorldTooltipPanel() = default;

// The world can be null here, as WorldViewportControl::MouseEntered passes null while no presenter
// runs; the argument is then refused by name before it is dereferenced.
std::unique_ptr<WorldTooltipPanel> WorldTooltipPanel::Create(WidgetNode& widget, TooltipHostControl& host,
                                                             SimulationWorld* const& world,
                                                             WorldViewportControl* const& hover) {
    if (world == nullptr) throw ArgumentNullError("world");
    if (hover == nullptr) throw ArgumentNullError("hover");
    return std::make_unique<WorldTooltipPanel>(widget, host, *world, *hover);
}

void WorldTooltipPanel::Update() { state_->Update(); }
const std::string& WorldTooltipPanel::NameText() const { return state_->Texts->Name; }
const std::string& WorldTooltipPanel::ExtraText() const { return state_->Texts->Extra; }
const std::string& WorldTooltipPanel::OwnerName() const { return state_->Texts->Owner; }
const std::string& WorldTooltipPanel::FlagImageName() const { return state_->Texts->Flag; }
bool WorldTooltipPanel::ShowOwner() const { return state_->Texts->ShowOwner; }
ArgbColor WorldTooltipPanel::OwnerColour() const { return state_->Texts->OwnerColour; }

const TypeInfo& WorldTooltipPanel::StaticType() {
    // The argument keys stand in the order of Create's parameters. The last two are the names
    // under which WorldViewportControl::MouseEntered files the world and itself.
    static const TypeInfo& info =
        TypeInfo::Describe<WorldTooltipPanel>("WorldTooltipPanel")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, TooltipHostControl::HostArgument, WorldViewportControl::WorldArgument,
                          WorldViewportControl::ControlArgument},
                         &WorldTooltipPanel::Create);
    return info;
}

} // namespace Veltor::Common

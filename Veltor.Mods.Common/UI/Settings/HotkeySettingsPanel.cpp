/*
 * Builds the settings page on which a player searches, filters and edits key bindings held in a
 * KeyBindingRegistry. The constructor registers two callbacks: one sets the page up, the other
 * makes its reset function. Setup fills a list from templates, and every rebuild selects the first
 * matching row. An edited key goes through ValidateKey, which either passes it to ApplyKey to be
 * stored and saved or keeps the focus in the entry control until the conflict is settled. The
 * callbacks share one anchor cell that the destructor sets to null, so they do nothing once the
 * panel is gone.
 */
#include "Veltor.Mods.Common/UI/Settings/HotkeySettingsPanel.h"

#include "Veltor.Game/Application/KeyBindings/KeyBindingDefinition.h"
#include "Veltor.Game/Application/KeyBindings/KeyBindingRegistry.h"
#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Controls/KeyBindingEntryControl.h"
#include "Veltor.Mods.Common/UI/Layout/NoneStartsWithPrefix.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"
#include "Veltor.Mods.Common/UI/Layout/SidePanelLayout.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsChoiceRows.h"
#include "Veltor.Mods.Common/UI/Lists/StackedListLayout.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <unordered_set>

namespace Veltor::Common {

// Keeps the two aliases one type. A change to either alone stops the build here instead of leaving
// Create with a callable type that differs from the layout's.
static_assert(std::is_same_v<HotkeySettingsPanel::RegisterTab, SettingsPanelLogic::RegisterTab>);

namespace HotkeySettingsPanelDetail {

constexpr std::string_view Owner = "The hotkey settings page";

// The fallback applies when TryGet finds no value under the name, so a missing metric still leaves
// the page with a usable colour.
ArgbColor MetricColour(std::string_view name, ArgbColor fallback) {
    ArgbColor colour;
    return UiValueTable::TryGet(name, colour) ? colour : fallback;
}

// A direct child of the list, kept alive by the page while the list's rows
// are replaced.
std::shared_ptr<WidgetNode> ListTemplate(WidgetNode& list, std::string_view id) {
    // Children without an Id are stepped over, the first match wins, and the search does not go
    // below the list's own children.
    for (const auto& child : list.Children())
        if (child->Id && *child->Id == id) return child;
    throw NullReferenceError(fmt::format("{} has no template '{}' in its list.", Owner, id));
}

// Walks both sorted sets once, always advancing the side with the smaller value. For {A, C} and
// {B, C}: A is below B, so x moves to C; B is below C, so y moves to C; the two are equal and the
// result is true. An empty set shares nothing.
bool SharesType(const std::set<std::string>& a, const std::set<std::string>& b) {
    auto x = a.begin();
    auto y = b.begin();
    while (x != a.end() && y != b.end()) {
        if (*x == *y) return true;
        if (*x < *y)
            ++x;
        else
            ++y;
    }
    return false;
}

// The text is captured once, so a label given this source keeps its wording until the row is
// rebuilt. Use it only for text that does not depend on the selection.
std::function<std::optional<std::string>()> FixedText(std::string text) {
    return [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

std::function<ArgbColor()> FixedColour(ArgbColor colour) {
    return [colour] { return colour; };
}

} // namespace HotkeySettingsPanelDetail

// Mixes shifted copies of the first hash into the second, so the order of the pair counts. A plain
// XOR would give (x, y) and (y, x) the same hash, and every pair of two equal pointers would hash
// to zero.
std::size_t HotkeySettingsPanel::DefinitionPairHash::operator()(const DefinitionPair& pair) const noexcept {
    const std::size_t a = std::hash<const KeyBindingDefinition*>{}(pair.first);
    const std::size_t b = std::hash<const KeyBindingDefinition*>{}(pair.second);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

// The registry is kept by address and not owned, so it must outlive the panel. The caption makers
// build their text from the key they are given and read no panel state, which is why they need no
// anchor.
HotkeySettingsPanel::HotkeySettingsPanel(const RegisterTab& registerTab, const std::string& panelId,
                                         const std::string& label, KeyBindingRegistry& bindings,
                                         std::shared_ptr<const WidgetLogicSettings> arguments)
    : bindings_(&bindings), arguments_(std::move(arguments)),
      contextCaptions_([](const std::string& context) { return ContextCaption(context); }),
      descriptions_([](const KeyBindingDefinition* const& definition) {
          // A null definition yields the suffix alone, so the selection label's source can be
          // asked for text while nothing is selected.
          return (definition != nullptr ? LocalizeText(definition->Description()) : std::string()) +
                 std::string(DescriptionSuffix);
      }),
      conflictMessages_([](const DefinitionPair& pair) { return ConflictMessage(pair.first, pair.second); }),
      defaultCaptions_([](const KeyBindingDefinition* const& definition) {
          // A definition that has no default key puts an empty string into the caption, through
          // KeyText.
          const std::string key = definition != nullptr ? KeyText(definition->DefaultChord()) : std::string();
          return LocalizeText(DefaultCaptionKey, {DefaultKeyArgument, key});
      }),
      anchor_(std::make_shared<HotkeySettingsPanel*>(this)) {
    // With no registrar the panel exists but adds no tab. The call below comes after all members
    // are initialised, so the registrar may run the callbacks at once.
    if (!registerTab) return;
    registerTab(
        panelId, label,
        [anchor = anchor_](WidgetNode& page) -> std::function<bool()> {
            // A callable is returned even when the panel is gone, because the caller expects a
            // function it can invoke and an empty std::function would throw.
            if (*anchor == nullptr) return [] { return false; };
            return (*anchor)->Init(page);
        },
        [anchor = anchor_](WidgetNode& page) -> std::function<void()> {
            if (*anchor == nullptr) return [] {};
            return (*anchor)->MakeReset(page);
        });
}

// Every callback holds a shared copy of this cell and tests it first. Clearing it here is what
// stops widgets that outlive the panel from reaching a destroyed object.
HotkeySettingsPanel::~HotkeySettingsPanel() { *anchor_ = nullptr; }

std::unique_ptr<HotkeySettingsPanel>
HotkeySettingsPanel::Create(WidgetNode& widget, const RegisterTab& registerTab, const std::string& panelId,
                            const std::string& label, const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    (void)widget;
    // The loaded content's lookup is its registry; the page edits it.
    const std::shared_ptr<const KeyBindingLookup> lookup = KeyBindingLookup::Current();
    // The cast gives null both when there is no current lookup and when the lookup is of another
    // type, so the single check below covers both cases.
    auto* registry = const_cast<KeyBindingRegistry*>(dynamic_cast<const KeyBindingRegistry*>(lookup.get()));
    if (registry == nullptr) throw NullReferenceError("The hotkey settings page needs the content's key bindings.");
    return std::make_unique<HotkeySettingsPanel>(registerTab, panelId, label, *registry, arguments);
}

// Whether the compact layout is in use decides which categories are ruled out, so the same
// definition can be hidden in one layout and shown in the other. One ruled-out category is enough
// to hide it.
bool HotkeySettingsPanel::Hidden(const KeyBindingDefinition& definition) const {
    return !NoneStartsWithPrefix(CompactLayoutSwitch::InUse(), definition.Categories());
}

// Contexts keep the order in which they are first met, and each is added once: definitions with
// {A, B} and {B, C} append A, B, C to an empty list. The context chooser shows them in this order.
void HotkeySettingsPanel::AddContexts(const KeyBindingDefinition& definition) {
    for (const std::string& context : definition.Contexts())
        if (std::find(contexts_.begin(), contexts_.end(), context) == contexts_.end()) contexts_.push_back(context);
}

// Without arguments or the groups node no group is set, and the list then has no rows, since rows
// are made only under a group.
void HotkeySettingsPanel::ReadGroups() {
    if (arguments_ == nullptr) return;
    const TextNode* node = arguments_->Find(std::string(GroupsKey));
    if (node == nullptr) return;
    for (const TextEntry& entry : node->Children()) {
        // An entry with no key or no types is skipped, and the remaining groups are still read.
        if (!entry.Key()) continue;
        const TextEntry* types = entry.Node().EntryWithKey(TypesKey);
        if (types == nullptr) continue;
        std::optional<std::string_view> text;
        if (types->Node().Value()) text = types->Node().Value().View();
        const std::string name(entry.Key().View());
        auto set = TypedObjectLoader::ParseFieldValueAs<std::set<std::string>>(name, text);
        // The layout rule is applied to the group as a whole: one ruled-out type drops the group
        // with all its other types.
        if (NoneStartsWithPrefix(CompactLayoutSwitch::InUse(), set)) groups_.Set(name, std::move(set));
    }
}

// Finds the controls, wires them and fills the list once. The control members are plain pointers
// into this page, so they are usable only after this has run and while the page lives. A missing
// required control throws; only the context button is optional.
std::function<bool()> HotkeySettingsPanel::Init(WidgetNode& page) {
    using namespace HotkeySettingsPanelDetail;
    list_ = &RequiredWidget<ScrollAreaControl>(page, ListId, Owner);
    list_->Layout = std::make_shared<StackedListLayout>(*list_);
    // Both templates must be taken before the first RebuildList, which removes every child of the
    // list, the templates included.
    headerTemplate_ = ListTemplate(*list_, HeaderTemplateId);
    rowTemplate_ = ListTemplate(*list_, RowTemplateId);
    ApplySidePanelLayout(headerTemplate_.get(), rowTemplate_.get());
    noMatch_ = &RequiredWidget<WidgetNode>(page, NoMatchId, Owner);
    someMatch_ = &RequiredWidget<WidgetNode>(page, SomeMatchId, Owner);

    // Hidden definitions contribute no context, so the chooser does not gain an entry on account
    // of bindings the list would never show.
    for (const KeyBindingDefinition* definition : bindings_->Definitions())
        if (!Hidden(*definition)) AddContexts(*definition);

    search_ = &RequiredWidget<TextInputControl>(page, SearchId, Owner);
    search_->OnTextEdited = [anchor = anchor_] {
        if (*anchor != nullptr) (*anchor)->RebuildList();
    };
    // Escape works in two stages: with text in the field it clears the text and rebuilds the list,
    // and with an empty field it gives up the focus. Both report the key as handled.
    search_->OnEscapeKey = [anchor = anchor_](const KeyboardInput&) {
        HotkeySettingsPanel* self = *anchor;
        if (self == nullptr) return true;
        if (self->search_->Text().empty()) {
            self->search_->YieldKeyboardFocus();
        } else {
            self->search_->SetText("");
            self->RebuildList();
        }
        return true;
    };

    if (auto* contextButton = page.GetById<ChoiceButtonControl>(ContextButtonId)) {
        contextButton->SetClickAction([anchor = anchor_, contextButton] {
            if (*anchor != nullptr) (*anchor)->ShowContextChoices(*contextButton);
        });
        contextButton->LabelTextSource = [anchor = anchor_]() -> std::optional<std::string> {
            if (*anchor == nullptr) return std::nullopt;
            return (*anchor)->contextCaptions_.Get((*anchor)->currentContext_);
        };
    }

    // The order matters. RebuildList reads the groups and selects the first row, and SelectRow
    // writes to capture_ without a null check, so groups and edit controls must be ready
    // beforehand.
    ReadGroups();
    SetupEditControls(page);
    RebuildList();

    // Puts the stored key of the selected binding back into the entry control, dropping an
    // unfinished edit. The binding is restored before editing ends, so anything reacting to the
    // end of the edit sees the stored key and not the rejected one.
    return [anchor = anchor_] {
        HotkeySettingsPanel* self = *anchor;
        if (self == nullptr || self->capture_ == nullptr) return false;
        self->capture_->Binding =
            self->selected_ != nullptr ? self->bindings_->Get(self->selected_->Name()).GetValue() : KeyChord::Invalid;
        if (self->capture_->HasKeyboardFocus()) self->capture_->EndEditing();
        return false;
    };
}

// Returns a function that sets every definition to its default, hidden and filtered ones included,
// because it walks the registry and not the visible rows.
std::function<void()> HotkeySettingsPanel::MakeReset(WidgetNode&) {
    return [anchor = anchor_] {
        HotkeySettingsPanel* self = *anchor;
        if (self == nullptr) return;
        for (const KeyBindingDefinition* definition : self->bindings_->Definitions()) {
            self->bindings_->Set(definition->Name(), definition->DefaultChord());
            // Before Init has run there is no list. The registry is still reset, and only the
            // refresh of the row captions is left out.
            if (self->list_ == nullptr) continue;
            for (const auto& row : self->list_->Children()) {
                if (!row->Id || *row->Id != definition->Name()) continue;
                if (auto* button = row->GetById<ClickableControl>(RowKeyButtonId))
                    BindTruncatedButtonText(*button, KeyText(definition->DefaultChord()));
                break;
            }
        }
    };
}

// Recreates all rows from the current search text, context and groups. It runs at setup, after
// each text edit and after a context choice, and it drops the previous selection.
void HotkeySettingsPanel::RebuildList() {
    using namespace HotkeySettingsPanelDetail;
    // The templates are adjusted before any cloning, so the rows made below take over the current
    // layout.
    ApplySidePanelLayout(headerTemplate_.get(), rowTemplate_.get());
    list_->RemoveChildren();
    selected_ = nullptr;
    // Its row is gone with the others.
    selectedButton_ = nullptr;

    const std::vector<const KeyBindingDefinition*> definitions = bindings_->Definitions();
    std::vector<const KeyBindingDefinition*> matching;
    std::unordered_set<const KeyBindingDefinition*> added;
    // A binding can appear under several groups, because the set of added definitions is cleared
    // for each one. A group without a match gets no header.
    for (const auto& [groupKey, types] : groups_) {
        matching.clear();
        for (const KeyBindingDefinition* definition : definitions)
            if (MatchesFilter(*definition) && SharesType(definition->Categories(), types))
                matching.push_back(definition);
        if (matching.empty()) continue;

        std::shared_ptr<WidgetNode> header = headerTemplate_->Clone();
        header->IsVisible = [] { return true; };
        RequiredWidget<TextLabelControl>(*header, HeaderLabelId, Owner).TextSource = FixedText(LocalizeText(groupKey));
        list_->AddChild(header);

        added.clear();
        for (const std::string& type : types) {
            for (const KeyBindingDefinition* definition : matching) {
                // Rows follow the order of the group's types, then the registry's order. The
                // insert keeps a binding to one row per group: with types {A, B}, a binding in
                // both categories is listed under A and skipped at B.
                if (definition->Categories().count(type) == 0 || !added.insert(definition).second) continue;
                // Must be set before the row is added, since AddBindingRow compares its definition
                // with selected_ to decide whether to load the row's key into the entry control.
                if (selected_ == nullptr) selected_ = definition;
                AddBindingRow(*definition, *rowTemplate_);
            }
        }
    }

    // A selection exists exactly when at least one row was added, so selected_ also tells whether
    // anything matched.
    noMatch_->Visible = selected_ == nullptr;
    someMatch_->Visible = selected_ != nullptr;
    if (list_->Layout != nullptr) list_->Layout->Reflow();
    list_->ScrollToTop(false);
}

// Clones the template and ties the copy to one definition. The callbacks keep the definition's
// address, so definitions must stay in place as long as their rows do.
void HotkeySettingsPanel::AddBindingRow(const KeyBindingDefinition& definition, const WidgetNode& rowTemplate) {
    using namespace HotkeySettingsPanelDetail;
    std::shared_ptr<WidgetNode> row = rowTemplate.Clone();
    // MakeReset and TakeOverConflictingKey find a row by this Id, so it has to remain the
    // binding's name.
    row->Id = definition.Name();
    row->IsVisible = [] { return true; };
    RequiredWidget<TextLabelControl>(*row, RowLabelId, Owner).TextSource =
        FixedText(LocalizeText(definition.Description()) + std::string(DescriptionSuffix));

    auto& button = RequiredWidget<ClickableControl>(*row, RowKeyButtonId, Owner);
    BindTruncatedButtonText(button, KeyText(bindings_->Get(definition.Name()).GetValue()));
    const KeyBindingDefinition* shown = &definition;
    button.EmphasisCheck = [anchor = anchor_, shown] { return *anchor != nullptr && (*anchor)->selected_ == shown; };
    const ArgbColor plain = MetricColour(KeyColourMetric, ArgbColor::White);
    const ArgbColor flagged = MetricColour(ConflictKeyColourMetric, ArgbColor::Red);
    // The two colours are read once when the row is built, but the conflict is asked for on each
    // call, so the key's colour follows later changes to the bindings.
    button.LabelColourSource = [shown, plain, flagged] { return shown->HasConflict() ? flagged : plain; };

    if (selected_ == &definition) SelectRow(definition, button);
    // selected_ changes first because SelectRow leads to ValidateKey, which checks the key against
    // selected_. The other way round, the new row's key would be tested and possibly stored for
    // the previous binding.
    button.SetClickAction([anchor = anchor_, shown, target = &button] {
        HotkeySettingsPanel* self = *anchor;
        if (self == nullptr) return;
        self->selected_ = shown;
        self->SelectRow(*shown, *target);
        if (shown->IsReadOnly())
            self->capture_->YieldKeyboardFocus();
        else
            self->capture_->TakeKeyboardFocus();
    });
    list_->AddChild(row);
}

// Loads the stored key into the entry control and validates it, which also refreshes the conflict
// and default flags that the labels and buttons read. selected_ must already be this definition.
void HotkeySettingsPanel::SelectRow(const KeyBindingDefinition& definition, ClickableControl& button) {
    selectedButton_ = &button;
    capture_->Binding = bindings_->Get(definition.Name()).GetValue();
    ValidateKey();
}

// Text and context must both match. The search looks for a case-folded substring in the localized
// description, so "ATT" finds "Attack"; an empty field matches everything, as does AnyContext on
// the context side.
bool HotkeySettingsPanel::MatchesFilter(const KeyBindingDefinition& definition) const {
    if (Hidden(definition)) return false;
    bool textMatch = search_ == nullptr || search_->Text().empty();
    if (!textMatch)
        textMatch =
            FoldCaseInvariant(LocalizeText(definition.Description())).find(FoldCaseInvariant(search_->Text())) !=
            std::string::npos;
    const bool contextMatch = currentContext_ == AnyContext || definition.Contexts().count(currentContext_) != 0;
    return textMatch && contextMatch;
}

bool HotkeySettingsPanel::ShowContextChoices(ChoiceButtonControl& button) {
    // The entry control gives up the focus first, so a key being edited is dealt with before a
    // choice rebuilds the list and changes the selection.
    if (capture_ != nullptr) capture_->YieldKeyboardFocus();
    button.ShowOptions<std::string>(
        ContextListTemplateId, ContextListHeight, contexts_,
        [anchor = anchor_](const std::string& context, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
            // The context is captured by value in each row's callbacks, because they run after
            // this function has returned.
            auto row = ListRowControl::FromTemplate(
                &rowTemplate, [anchor, context] { return *anchor != nullptr && (*anchor)->currentContext_ == context; },
                [anchor, context] {
                    if (*anchor == nullptr) return;
                    (*anchor)->currentContext_ = context;
                    (*anchor)->RebuildList();
                });
            if (auto* label = row->GetById<TextLabelControl>(SettingsChoiceRows::RowLabelId))
                label->TextSource = [anchor, context]() -> std::optional<std::string> {
                    if (*anchor == nullptr) return std::nullopt;
                    return (*anchor)->contextCaptions_.Get(context);
                };
            return row;
        });
    return true;
}

// An empty context has a caption key of its own; any other is looked up under the prefix followed
// by its name.
std::string HotkeySettingsPanel::ContextCaption(std::string_view context) {
    if (context.empty()) return LocalizeText(AnyContextCaptionKey);
    return LocalizeText(std::string(ContextCaptionPrefix) + std::string(context));
}

// Wires the labels and buttons around the key entry. The tests read the flags left by the last
// ValidateKey instead of searching for conflicts themselves, so a change to the key shows up in
// them only after validation.
void HotkeySettingsPanel::SetupEditControls(WidgetNode& page) {
    using namespace HotkeySettingsPanelDetail;
    const Anchor anchor = anchor_;
    const ArgbColor conflictColour = MetricColour(ConflictNoticeColourMetric, ArgbColor::Red);
    const ArgbColor infoColour = MetricColour(InfoNoticeColourMetric, ArgbColor::White);
    // Every test below reads the panel while it lives.
    auto test = [anchor](auto check) { return [anchor, check] { return *anchor != nullptr && check(**anchor); }; };
    auto text = [anchor](auto make) {
        return [anchor, make]() -> std::optional<std::string> {
            if (*anchor == nullptr) return std::nullopt;
            return make(**anchor);
        };
    };

    auto& selection = RequiredWidget<TextLabelControl>(page, SelectionLabelId, Owner);
    selection.IsVisible = test([](const HotkeySettingsPanel& p) { return p.selected_ != nullptr; });
    selection.TextSource = text([](HotkeySettingsPanel& p) { return p.descriptions_.Get(p.selected_); });

    auto& conflict = RequiredWidget<TextLabelControl>(page, ConflictLabelId, Owner);
    conflict.TextColourSource = FixedColour(conflictColour);
    conflict.IsVisible = test([](const HotkeySettingsPanel& p) { return !p.keyIsValid_; });
    // The pair is ordered, conflicting binding first, matching the parameters of ConflictMessage.
    // Swapped, the message would name the selected binding as the one in the way.
    conflict.TextSource = text([](HotkeySettingsPanel& p) {
        return p.conflictMessages_.Get(DefinitionPair{p.conflicting_, p.selected_});
    });

    auto& defaultLabel = RequiredWidget<TextLabelControl>(page, DefaultLabelId, Owner);
    defaultLabel.TextColourSource = FixedColour(infoColour);
    // Shown only for a valid key that differs from the default. During a conflict this label is
    // hidden and the conflict label appears.
    defaultLabel.IsVisible = test([](const HotkeySettingsPanel& p) { return p.keyIsValid_ && !p.keyIsDefault_; });
    defaultLabel.TextSource = text([](HotkeySettingsPanel& p) { return p.defaultCaptions_.Get(p.selected_); });

    auto& readOnly = RequiredWidget<TextLabelControl>(page, ReadOnlyLabelId, Owner);
    readOnly.TextColourSource = FixedColour(infoColour);
    readOnly.IsVisible =
        test([](const HotkeySettingsPanel& p) { return p.selected_ != nullptr && p.selected_->IsReadOnly(); });

    auto readOnlySelected = [](const HotkeySettingsPanel& p) {
        return p.selected_ != nullptr && p.selected_->IsReadOnly();
    };

    auto& reset = RequiredWidget<ClickableControl>(page, ResetButtonId, Owner);
    reset.IsDisabled =
        test([readOnlySelected](const HotkeySettingsPanel& p) { return p.keyIsDefault_ || readOnlySelected(p); });
    reset.SetClickAction([anchor] {
        if (*anchor != nullptr) (*anchor)->ResetKeyToDefault();
    });

    auto& clear = RequiredWidget<ClickableControl>(page, ClearButtonId, Owner);
    // Clearing needs an editable binding and a key to remove. The test reads capture_, which is
    // assigned further down, so it must not be evaluated before setup has finished.
    clear.IsDisabled = test([readOnlySelected](const HotkeySettingsPanel& p) {
        return readOnlySelected(p) || !p.capture_->Binding.IsValid();
    });
    clear.SetClickAction([anchor] {
        if (*anchor != nullptr) (*anchor)->ClearKey();
    });

    auto& takeOver = RequiredWidget<ClickableControl>(page, TakeOverButtonId, Owner);
    takeOver.IsDisabled = test([](const HotkeySettingsPanel& p) { return p.keyIsValid_; });
    // A read-only binding cannot be made to give up its key, so the button is offered only when
    // the conflicting one is editable.
    takeOver.IsVisible = test([](const HotkeySettingsPanel& p) {
        return !p.keyIsValid_ && p.conflicting_ != nullptr && !p.conflicting_->IsReadOnly();
    });
    takeOver.SetClickAction([anchor] {
        if (*anchor != nullptr) (*anchor)->TakeOverConflictingKey();
    });

    capture_ = &RequiredWidget<KeyBindingEntryControl>(page, CaptureId, Owner);
    capture_->AcceptCheck = test([](const HotkeySettingsPanel& p) { return p.keyIsValid_; });
    // This is how an edit gets stored: losing the focus validates the key, and a valid one is
    // applied. Reset, clear and take-over rely on it by giving up the focus as their last step.
    capture_->FocusLost = [anchor] {
        if (*anchor != nullptr) (*anchor)->ValidateKey();
    };
    // Brings back the stored key, so the validation that follows a loss of focus finds nothing new
    // to store.
    capture_->EscapePressed = [anchor](const KeyboardInput&) {
        HotkeySettingsPanel* self = *anchor;
        if (self == nullptr || self->selected_ == nullptr) return;
        self->capture_->Binding = self->bindings_->Get(self->selected_->Name()).GetValue();
    };
    capture_->IsDisabled = test(readOnlySelected);

    normalWidth_ = capture_->Bounds.Width;
    // The width shrinks by the distance from the take-over button to the clear button, leaving
    // room for the former. With take-over at X 400, clear at X 460 and a normal width of 300, the
    // result is 300 + (400 - 460) = 240.
    reducedWidth_ = normalWidth_ + (takeOver.Bounds.X - clear.Bounds.X);
}

// Decides whether the key in the entry control can be kept for the selected binding. It sets
// conflicting_, keyIsValid_ and keyIsDefault_, then applies the key or returns the focus to the
// entry control.
void HotkeySettingsPanel::ValidateKey() {
    if (selected_ == nullptr || capture_ == nullptr) return;
    const KeyChord key = capture_->Binding;
    conflicting_ = bindings_->FindConflict(*selected_, key);
    // A read-only binding counts as valid even with a conflict, since its key cannot be changed
    // here and holding the focus on it would leave no way to settle it.
    keyIsValid_ = conflicting_ == nullptr || selected_->IsReadOnly();
    const KeyChord defaultKey = selected_->DefaultChord();
    // Two invalid chords count as the same even if they compare unequal, so a cleared key is the
    // default when the binding has no default key. A cleared key with a valid default is not.
    if (key == defaultKey)
        keyIsDefault_ = true;
    else if (!key.IsValid())
        keyIsDefault_ = !defaultKey.IsValid();
    else
        keyIsDefault_ = false;

    const bool responsive = CompactLayoutSwitch::InUse();
    if (keyIsValid_) {
        if (!responsive) capture_->Bounds.Width = normalWidth_;
        ApplyKey();
        return;
    }
    // conflicting_ cannot be null here, because a null conflict makes the key valid and returns
    // above. The entry narrows only when the take-over button is shown beside it; the compact
    // layout keeps its own width.
    if (!responsive) capture_->Bounds.Width = conflicting_->IsReadOnly() ? normalWidth_ : reducedWidth_;
    capture_->TakeKeyboardFocus();
}

// Stores the captured key and saves the settings. It does not look for conflicts, so call it only
// after ValidateKey has accepted the key.
void HotkeySettingsPanel::ApplyKey() {
    if (selected_ == nullptr || selected_->IsReadOnly() || capture_ == nullptr) return;
    const KeyChord key = capture_->Binding;
    if (selectedButton_ != nullptr) BindTruncatedButtonText(*selectedButton_, KeyText(key));
    // Selecting a row validates its stored key: nothing new to store.
    if (bindings_->Get(selected_->Name()).GetValue().SameAs(key)) return;
    bindings_->Set(selected_->Name(), key);
    CurrentSettings().Save();
}

// Writes nothing to the registry itself. The default passes through the same validation as a typed
// key, so a default that another binding already uses is reported as a conflict instead of being
// stored.
void HotkeySettingsPanel::ResetKeyToDefault() {
    if (selected_ == nullptr || capture_ == nullptr) return;
    capture_->Binding = selected_->DefaultChord();
    capture_->YieldKeyboardFocus();
}

// An invalid chord stands for no key. As with the reset, storing it is left to the validation that
// runs when the focus is lost.
void HotkeySettingsPanel::ClearKey() {
    if (capture_ == nullptr) return;
    capture_->Binding = KeyChord::Invalid;
    capture_->YieldKeyboardFocus();
}

void HotkeySettingsPanel::TakeOverConflictingKey() {
    if (conflicting_ == nullptr || capture_ == nullptr) return;
    // Kept in a local because validation overwrites conflicting_, while the steps below must all
    // refer to the same binding.
    const KeyBindingDefinition* other = conflicting_;
    if (list_ != nullptr)
        for (const auto& row : list_->Children()) {
            if (!row->Id || *row->Id != other->Name()) continue;
            if (auto* button = row->GetById<ClickableControl>(RowKeyButtonId))
                BindTruncatedButtonText(*button, KeyText(KeyChord::Invalid));
            break;
        }
    // The other binding has to lose its key before the focus is given up. The validation that
    // follows then no longer finds it in conflict and can store the key for the selected binding.
    bindings_->Set(other->Name(), KeyChord::Invalid);
    CurrentSettings().Save();
    capture_->YieldKeyboardFocus();
}

std::string HotkeySettingsPanel::ConflictMessage(const KeyBindingDefinition* conflicting,
                                                 const KeyBindingDefinition* selected) {
    if (conflicting == nullptr) return {};
    // The lookup promises a shared context; without one the name is empty
    // rather than a context of the other binding alone.
    std::string context;
    if (selected != nullptr)
        for (const std::string& candidate : conflicting->Contexts())
            if (selected->Contexts().count(candidate) != 0) {
                // The first context both bindings share is used: with {A, B} for the conflicting
                // one and {B, C} for the selected one, the message names B.
                context = ContextCaption(candidate);
                break;
            }
    return LocalizeText(ConflictMessageKey, {ConflictNameArgument, LocalizeText(conflicting->Description()),
                                             ConflictContextArgument, context});
}

// An invalid chord gives an empty text, so the row button of an unbound key is blank.
std::string HotkeySettingsPanel::KeyText(KeyChord chord) {
    return chord.IsValid() ? KeyChordDisplayText(chord) : std::string();
}

const TypeInfo& HotkeySettingsPanel::StaticType() {
    // The argument names are listed in the order of Create's parameters: widget, registrar, panel
    // id, label, settings. Changing one list means changing the other. The static reference makes
    // the description run once.
    static const TypeInfo& info = TypeInfo::Describe<HotkeySettingsPanel>("HotkeySettingsPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, SettingsWindowIds::RegisterTabArgument,
                                                    SettingsWindowIds::PanelKeyArgument,
                                                    SettingsWindowIds::TitleArgument, WidgetArgKeys::LogicSettings},
                                                   &HotkeySettingsPanel::Create);
    return info;
}

} // namespace Veltor::Common

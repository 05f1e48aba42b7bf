#pragma once

// The hotkeys page of the settings window: every key binding of the
// content under the headers of the groups the logic settings name, filtered
// by a search text (in the translated descriptions, ignoring case) and by a
// context, and the controls that change the key of the selected binding. A
// captured key that collides with another binding in a shared context is
// held in the capture field (which keeps the keyboard) until it is taken
// over, changed or dropped; any other key is stored in the key bindings and
// the settings are saved at once. Leaving the page puts the stored key back
// into the field and never asks for a restart. The reset stores every
// default and saves nothing.
//
// With the responsive layout in force, bindings and groups with a type that
// starts with TouchHiddenPrefix are left out.
//
// Content attaches it to the page (Logic: HotkeySettingsPanel):
//
//     Logic: HotkeySettingsPanel
//         HotkeyGroups:
//             hotkey-group-game:
//                 Types: World, Production
//             hotkey-group-editor:
//                 Types: Editor
//
// A group's Types that do not convert are the loader's error naming the
// group. Missing required children are a NullReferenceError; the context
// button is optional.

#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class KeyBindingDefinition;
class KeyBindingRegistry;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ClickableControl;
class KeyBindingEntryControl;
class ScrollAreaControl;
class TextInputControl;

class HotkeySettingsPanel final : public WidgetLogic {
public:
    // The list and its templates.
    static constexpr std::string_view ListId = "HOTKEY_LIST";
    static constexpr std::string_view HeaderTemplateId = "HEADER";
    static constexpr std::string_view RowTemplateId = "TEMPLATE";
    static constexpr std::string_view HeaderLabelId = "LABEL";
    static constexpr std::string_view RowLabelId = "FUNCTION";
    static constexpr std::string_view RowKeyButtonId = "HOTKEY";
    // Shown when nothing matches, and when something does.
    static constexpr std::string_view NoMatchId = "HOTKEY_EMPTY_LIST";
    static constexpr std::string_view SomeMatchId = "HOTKEY_REMAP_BGND";
    static constexpr std::string_view SearchId = "FILTER_INPUT";
    static constexpr std::string_view ContextButtonId = "CONTEXT_DROPDOWN";
    // The editing controls.
    static constexpr std::string_view SelectionLabelId = "HOTKEY_LABEL";
    static constexpr std::string_view ConflictLabelId = "DUPLICATE_NOTICE";
    static constexpr std::string_view DefaultLabelId = "DEFAULT_NOTICE";
    static constexpr std::string_view ReadOnlyLabelId = "READONLY_NOTICE";
    static constexpr std::string_view ResetButtonId = "RESET_HOTKEY_BUTTON";
    static constexpr std::string_view ClearButtonId = "CLEAR_HOTKEY_BUTTON";
    static constexpr std::string_view TakeOverButtonId = "OVERRIDE_HOTKEY_BUTTON";
    static constexpr std::string_view CaptureId = "HOTKEY_ENTRY";

    // The logic settings.
    static constexpr std::string_view GroupsKey = "HotkeyGroups";
    static constexpr std::string_view TypesKey = "Types";

    // The context that lets every binding through; the first choice.
    static constexpr std::string_view AnyContext = "any";
    // A context's caption is the translation of the prefix and its name.
    static constexpr std::string_view ContextCaptionPrefix = "hotkey-context-";
    static constexpr std::string_view AnyContextCaptionKey = "hotkey-context-any";
    static constexpr std::string_view ContextListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr int32_t ContextListHeight = 280;
    // After a description on the rows and the selection label.
    static constexpr std::string_view DescriptionSuffix = ":";
    // The key button's colours: a binding without and with a conflict.
    static constexpr std::string_view KeyColourMetric = "HotkeyColor";
    static constexpr std::string_view ConflictKeyColourMetric = "HotkeyColorInvalid";
    // The conflict label's colour, and that of the default and read-only
    // labels.
    static constexpr std::string_view ConflictNoticeColourMetric = "NoticeErrorColor";
    static constexpr std::string_view InfoNoticeColourMetric = "NoticeInfoColor";
    // The conflict message names the other binding and a shared context;
    // the default caption names the default key.
    static constexpr std::string_view ConflictMessageKey = "hotkey-conflict";
    static constexpr std::string_view ConflictNameArgument = "name";
    static constexpr std::string_view ConflictContextArgument = "context";
    static constexpr std::string_view DefaultCaptionKey = "hotkey-default";
    static constexpr std::string_view DefaultKeyArgument = "key";

    using RegisterTab = std::function<void(const std::string& key, const std::string& label,
                                           std::function<std::function<bool()>(WidgetNode& page)>,
                                           std::function<std::function<void()>(WidgetNode& page)>)>;
    // Group key to its types, in the order the settings give them.
    using GroupTable = OrderedMap<std::string, std::set<std::string>>;

    // The bindings must outlive the page's widgets.
    HotkeySettingsPanel(const RegisterTab& registerTab, const std::string& panelId, const std::string& label,
                        KeyBindingRegistry& bindings, std::shared_ptr<const WidgetLogicSettings> arguments);
    ~HotkeySettingsPanel() override;
    HotkeySettingsPanel(const HotkeySettingsPanel&) = delete;
    HotkeySettingsPanel& operator=(const HotkeySettingsPanel&) = delete;

    // With the key bindings of the loaded content; NullReferenceError when
    // none are loaded.
    static std::unique_ptr<HotkeySettingsPanel> Create(WidgetNode& widget, const RegisterTab& registerTab,
                                                       const std::string& panelId, const std::string& label,
                                                       const std::shared_ptr<const WidgetLogicSettings>& arguments);

    // Binds the page; the page-leave check (always false).
    std::function<bool()> Init(WidgetNode& page);
    // The reset of every binding to its default.
    std::function<void()> MakeReset(WidgetNode& page);

    void RebuildList();
    void AddBindingRow(const KeyBindingDefinition& definition, const WidgetNode& rowTemplate);
    bool MatchesFilter(const KeyBindingDefinition& definition) const;
    bool ShowContextChoices(ChoiceButtonControl& button);
    static std::string ContextCaption(std::string_view context);

    // The editing controls.
    void SetupEditControls(WidgetNode& page);
    void ValidateKey();
    void ApplyKey();
    void ResetKeyToDefault();
    void ClearKey();
    void TakeOverConflictingKey();

    // The conflict message for `conflicting` while `selected` is edited:
    // the first context of the conflicting binding that the selected one
    // also has (an empty name when they share none); empty for none.
    static std::string ConflictMessage(const KeyBindingDefinition* conflicting, const KeyBindingDefinition* selected);
    // A key's text on the buttons: empty for no key.
    static std::string KeyText(KeyChord chord);

    const KeyBindingDefinition* Selected() const noexcept { return selected_; }
    const KeyBindingDefinition* Conflicting() const noexcept { return conflicting_; }
    bool KeyIsValid() const noexcept { return keyIsValid_; }
    bool KeyIsDefault() const noexcept { return keyIsDefault_; }
    const std::string& CurrentContext() const noexcept { return currentContext_; }
    const std::vector<std::string>& Contexts() const noexcept { return contexts_; }
    const GroupTable& Groups() const noexcept { return groups_; }
    int32_t NormalWidth() const noexcept { return normalWidth_; }
    int32_t ReducedWidth() const noexcept { return reducedWidth_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // What the page's callbacks hold: this panel while it lives.
    using Anchor = std::shared_ptr<HotkeySettingsPanel*>;

    bool Hidden(const KeyBindingDefinition& definition) const;
    void ReadGroups();
    void AddContexts(const KeyBindingDefinition& definition);
    void SelectRow(const KeyBindingDefinition& definition, ClickableControl& button);

    KeyBindingRegistry* bindings_;
    std::shared_ptr<const WidgetLogicSettings> arguments_;
    ScrollAreaControl* list_ = nullptr;
    ClickableControl* selectedButton_ = nullptr;
    KeyBindingEntryControl* capture_ = nullptr;
    const KeyBindingDefinition* conflicting_ = nullptr;
    const KeyBindingDefinition* selected_ = nullptr;
    std::string currentContext_{AnyContext};
    std::vector<std::string> contexts_{std::string(AnyContext)};
    GroupTable groups_;
    TextInputControl* search_ = nullptr;
    std::shared_ptr<WidgetNode> headerTemplate_;
    std::shared_ptr<WidgetNode> rowTemplate_;
    WidgetNode* noMatch_ = nullptr;
    WidgetNode* someMatch_ = nullptr;
    int32_t normalWidth_ = 0;
    int32_t reducedWidth_ = 0;
    bool keyIsValid_ = true;
    bool keyIsDefault_ = false;

    KeyedMemoCache<std::string, std::string> contextCaptions_;
    KeyedMemoCache<const KeyBindingDefinition*, std::string> descriptions_;
    // By the conflicting binding and the selected one: the context named
    // depends on both.
    using DefinitionPair = std::pair<const KeyBindingDefinition*, const KeyBindingDefinition*>;
    struct DefinitionPairHash {
        std::size_t operator()(const DefinitionPair& pair) const noexcept;
    };
    KeyedMemoCache<DefinitionPair, std::string, DefinitionPairHash, std::equal_to<DefinitionPair>> conflictMessages_;
    KeyedMemoCache<const KeyBindingDefinition*, std::string> defaultCaptions_;
    Anchor anchor_;
};

} // namespace Veltor::Common

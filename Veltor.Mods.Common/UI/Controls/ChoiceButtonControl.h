#pragma once

// A drop-down button: a button with an arrow at its right end that opens
// one panel at a time below itself (above it when the panel would pass the
// bottom of the screen), with a full-screen click catcher behind it, so
// that a press anywhere outside the panel closes it. Screens show a list
// of options (ShowOptions, or ShowGroupedOptions with group headers) made
// from a widget template whose panel is a scroll area: the rows come from
// a row factory the screen supplies, and choosing one runs its own click
// and then closes the panel. Screens with panels of their own attach them
// with AttachPanel.
//
// In the responsive layout the panel and its rows are measured again from
// the screen (ConfigureOptionPanel, LayoutOptionRow), so that they suit a
// touch screen of any size.
//
// The option panel template (its width may use the substitution
// PanelWidthSubstitution, the button's width) must make exactly a
// ScrollAreaControl whose children hold the row template (ItemTemplateId)
// and, optionally, the group header template (HeaderTemplateId) with its
// label (HeaderLabelId).

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/OptionPanelStyle.h"
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class DisplayMetrics;
}

namespace Veltor::Common {

class ClickCatcherControl;
class ScrollAreaControl;

class ChoiceButtonControl : public ClickableControl {
public:
    static constexpr std::string_view DefaultArrowCollection = "dropdown";
    static constexpr std::string_view DefaultArrowImage = "arrow";
    static constexpr std::string_view DefaultSeparatorCollection = "dropdown";
    static constexpr std::string_view DefaultSeparatorImage = "separator";
    // What the option panel templates use.
    static constexpr std::string_view PanelWidthSubstitution = "DROPDOWN_WIDTH";
    static constexpr std::string_view ItemTemplateId = "OPTION_TEMPLATE";
    static constexpr std::string_view HeaderTemplateId = "HEADER_TEMPLATE";
    static constexpr std::string_view HeaderLabelId = "HEADER_LABEL";
    static constexpr std::string_view IconId = "OPTION_ICON";
    static constexpr std::string_view HeaderFontName = "Bold";
    static constexpr std::string_view ItemFontName = "Regular";

    static constexpr int32_t AlignLeft = 0;
    static constexpr int32_t AlignCentre = 1;
    static constexpr int32_t AlignRight = 2;

    // Makes the row of one option from the row template.
    template <class T>
    using RowFactory = std::function<std::shared_ptr<WidgetNode>(const T& option, const WidgetNode& rowTemplate)>;
    template <class T>
    using OptionGroups = OrderedMap<std::string, std::vector<T>>;

    ChoiceButtonControl();
    // The button's copy with the container id and the image names; no
    // panel, new caches, and the panel alignment starts again.
    ChoiceButtonControl(const ChoiceButtonControl& source);
    ~ChoiceButtonControl() override;

    std::string ArrowCollection{DefaultArrowCollection};
    std::string ArrowImage{DefaultArrowImage};
    std::string SeparatorCollection{DefaultSeparatorCollection};
    std::string SeparatorImage{DefaultSeparatorImage};
    // The widget under the root that takes the panel; none: the root.
    std::optional<std::string> PanelContainerId;
    // AlignLeft, AlignCentre or AlignRight: how the panel lies under the
    // button.
    int32_t PanelAlignment = AlignLeft;

    // A flat list of options, at most maximumHeight high (not responsive).
    // The template's InvalidCastError when it is no ScrollAreaControl, the
    // lookup's error without a row template, and AttachPanel's errors.
    template <class T>
    std::shared_ptr<ScrollAreaControl> ShowOptions(std::string_view templateId, int32_t maximumHeight,
                                                   const std::vector<T>& options, RowFactory<T> rowFactory);
    // Options under a header per group (none for an empty title, and in
    // the responsive layout none for a group of one option when the style
    // asks for compact groups). The style's row limit, when it is at least
    // 1, replaces the maximum height in the responsive layout.
    template <class T>
    std::shared_ptr<ScrollAreaControl> ShowGroupedOptions(std::string_view templateId, int32_t maximumHeight,
                                                          const OptionGroups<T>& groups, RowFactory<T> rowFactory,
                                                          const OptionPanelStyle& style = OptionPanelStyle::Default);

    // Shows any widget as the button's panel; onClosed (may be empty) runs
    // when a press outside closes it. InvalidOperationError while a panel
    // is attached (that one stays); NullReferenceError for a null panel or
    // a container id naming no widget.
    virtual std::shared_ptr<WidgetNode> AttachPanel(std::shared_ptr<WidgetNode> panel,
                                                    std::function<void()> onClosed = {});
    // Takes the panel and the catcher away without running onClosed;
    // nothing without a panel.
    virtual void RemovePanel();

    const std::shared_ptr<WidgetNode>& AttachedPanel() const noexcept { return panel_; }
    const std::shared_ptr<ClickCatcherControl>& Catcher() const noexcept { return catcher_; }

    // The responsive layout of an option panel and of one of its rows.
    static void ConfigureOptionPanel(ScrollAreaControl& panel, const DisplayMetrics& metrics, OptionPanelStyle style);
    static void LayoutOptionRow(WidgetNode& row, const ScrollAreaControl& panel, const DisplayMetrics& metrics,
                                bool isHeader, OptionPanelStyle style);

    // ClickableControl: the label sits left of the arrow's square.
    int32_t TextAreaWidth() const override;
    // NullReferenceError for a missing arrow image; a missing separator is
    // not drawn.
    void DrawPassA() override;
    void Removed() override;
    void Hidden() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    using RowMaker = std::function<std::shared_ptr<WidgetNode>(const WidgetNode& rowTemplate)>;
    struct RowGroup {
        std::string Title;
        std::vector<RowMaker> Rows;
    };

    std::shared_ptr<ScrollAreaControl> ShowRows(std::string_view templateId, int32_t maximumHeight,
                                                std::vector<RowGroup> groups, bool grouped,
                                                const OptionPanelStyle& style);

    std::shared_ptr<WidgetNode> panel_;
    std::shared_ptr<ClickCatcherControl> catcher_;
    std::weak_ptr<WidgetNode> container_;
    std::optional<StateSpriteCache> arrows_;
    std::optional<StateSpriteCache> separators_;
};

template <class T>
std::shared_ptr<ScrollAreaControl> ChoiceButtonControl::ShowOptions(std::string_view templateId, int32_t maximumHeight,
                                                                    const std::vector<T>& options,
                                                                    RowFactory<T> rowFactory) {
    std::vector<RowGroup> groups(1);
    for (const T& option : options)
        groups[0].Rows.push_back(
            [option, rowFactory](const WidgetNode& rowTemplate) { return rowFactory(option, rowTemplate); });
    return ShowRows(templateId, maximumHeight, std::move(groups), false, OptionPanelStyle::Default);
}

template <class T>
std::shared_ptr<ScrollAreaControl>
ChoiceButtonControl::ShowGroupedOptions(std::string_view templateId, int32_t maximumHeight,
                                        const OptionGroups<T>& groups, RowFactory<T> rowFactory,
                                        const OptionPanelStyle& style) {
    std::vector<RowGroup> rows;
    for (const auto& [title, options] : groups) {
        RowGroup& group = rows.emplace_back();
        group.Title = title;
        for (const T& option : options)
            group.Rows.push_back(
                [option, rowFactory](const WidgetNode& rowTemplate) { return rowFactory(option, rowTemplate); });
    }
    return ShowRows(templateId, maximumHeight, std::move(rows), true, style);
}

} // namespace Veltor::Common

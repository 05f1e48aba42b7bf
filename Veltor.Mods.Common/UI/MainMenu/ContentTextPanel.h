#pragma once

// The window that shows one of the content's two long texts (credits,
// licences) in a scrolling area, with a tab for each when both exist; with
// one, the tabs are hidden and its text takes their room. Both texts are
// read once, when the window opens; a tab only rebuilds the one label.
//
// Game thread only.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class LayoutContent;
class Stream;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ContentTextSection;
class ScrollAreaControl;
class TextLabelControl;

class ContentTextPanel final : public WidgetLogic {
public:
    static constexpr std::string_view OnExitArgument = "onExit";
    static constexpr std::string_view TabContainerId = "TEXT_TABS";
    static constexpr std::string_view FirstTabId = "FIRST_TEXT_TAB";
    static constexpr std::string_view SecondTabId = "SECOND_TEXT_TAB";
    static constexpr std::string_view ScrollAreaId = "TEXT_AREA";
    static constexpr std::string_view LabelTemplateId = "TEXT_TEMPLATE";
    // A longer text is refused rather than laid out.
    static constexpr int64_t MaxTextBytes = 4 * 1024 * 1024;

    // The texts from the content manifest's ContentTextSection (none
    // without it), the second file searched in `platformRoots` (by default
    // the engine's and the support directory). NullReferenceError for a
    // missing back button, tab container, tab or scroll area; the file
    // layer's error naming the file for a text that cannot be read.
    ContentTextPanel(WidgetNode& widget, const LayoutContent& content, std::function<void()> onExit,
                     std::vector<std::filesystem::path> platformRoots = DefaultPlatformRoots());
    ~ContentTextPanel() override;
    ContentTextPanel(const ContentTextPanel&) = delete;
    ContentTextPanel& operator=(const ContentTextPanel&) = delete;

    static std::unique_ptr<ContentTextPanel> Create(WidgetNode& widget, LayoutContent& content,
                                                    const std::function<void()>& onExit) {
        return std::make_unique<ContentTextPanel>(widget, content, onExit);
    }

    // Rebuilds the single label with the first text (or the second).
    // InvalidCastError when the template's clone is not exactly a text label.
    void ShowText(bool first);
    bool ShowingFirst() const noexcept { return showingFirst_; }
    const std::string& FirstText() const noexcept { return firstText_; }
    const std::string& SecondText() const noexcept { return secondText_; }

    // The whole text, up to MaxTextBytes (IoError naming `name` beyond),
    // with line ends made '\n' and tabs made four spaces. The stream is
    // closed afterwards.
    static std::string ReadText(std::unique_ptr<Stream> stream, std::string_view name);
    // The file of a relative name inside the first root that has it. A name
    // that is absolute, climbs out with "..", or leads outside its root
    // (through a link) is an IoError naming it; FileNotFoundError when no
    // root has it.
    static std::filesystem::path ResolvePlatformText(std::string_view name,
                                                     const std::vector<std::filesystem::path>& roots);
    static std::vector<std::filesystem::path> DefaultPlatformRoots();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ScrollAreaControl* area_ = nullptr;
    TextLabelControl* template_ = nullptr;
    std::shared_ptr<WidgetNode> templateHold_;
    std::string firstText_;
    std::string secondText_;
    bool hasFirst_ = false;
    bool hasSecond_ = false;
    bool showingFirst_ = true;
    std::shared_ptr<ContentTextPanel*> anchor_;
};

} // namespace Veltor::Common

/*
 * Shows one or two text files in a scroll area, with a tab button for each. The constructor reads
 * both texts up front, the first from the content's file system and the second from the platform
 * directories, so switching tabs only rebuilds the label and reads no file. ReadText limits the
 * size and normalises the characters. The button callbacks reach the panel through a shared anchor
 * that the destructor clears. ShowText needs the area and the template, so it runs last in the
 * constructor.
 */
#include "Veltor.Mods.Common/UI/MainMenu/ContentTextPanel.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/Manifest/MapFolderPath.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/MainMenu/ContentTextSection.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

namespace Veltor::Common {

namespace ContentTextPanelDetail {

constexpr std::string_view Owner = "The content text window";

// Applied in this order: Windows and old Mac line ends, then tabs, which
// the label would show as nothing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Replacements = {{
    {"\r\n", "\n"},
    {"\r", "\n"},
    {"\t", "    "},
}};

// Works in one pass from left to right, and inserted text is not searched again. The pattern must
// not be empty: an empty one would match at the same position for ever.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    // Copies what follows the last match, or the whole text when there was none.
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

} // namespace ContentTextPanelDetail

ContentTextPanel::ContentTextPanel(WidgetNode& widget, const LayoutContent& content, std::function<void()> onExit,
                                   std::vector<std::filesystem::path> platformRoots)
    : anchor_(std::make_shared<ContentTextPanel*>(this)) {
    using namespace ContentTextPanelDetail;
    RequiredWidget<ClickableControl>(widget, ServerJoinIds::BackButton, Owner)
        .SetClickAction([onExit = std::move(onExit)] {
            // Closing destroys this button and the action with it.
            std::function<void()> exit = onExit;
            WidgetRoot::Instance().CloseWindow();
            // An empty action is allowed; calling it unchecked would throw std::bad_function_call.
            if (exit) exit();
        });

    const ContentTextSection* section = content.Manifest().Get<ContentTextSection>();
    // Without a section, or with an empty file name, the text stays empty and the flag stays off.
    // A named file that cannot be read makes the constructor throw.
    if (section != nullptr && !section->FirstFile.empty()) {
        hasFirst_ = true;
        firstText_ = ReadText(content.FileSystem().Open(section->FirstFile), section->FirstFile);
    }
    ClickableControl& firstTab = RequiredWidget<ClickableControl>(widget, FirstTabId, Owner);
    // The callbacks capture the anchor and not the panel, so one that runs after the panel's
    // destruction finds null and does nothing.
    firstTab.EmphasisCheck = [anchor = anchor_] { return *anchor != nullptr && (*anchor)->showingFirst_; };
    firstTab.SetClickAction([anchor = anchor_] {
        if (*anchor != nullptr) (*anchor)->ShowText(true);
    });
    firstTab.LabelTextSource = [caption = section != nullptr
                                              ? section->FirstTabCaption
                                              : std::string()]() -> std::optional<std::string> { return caption; };
    if (section != nullptr && !section->SecondFile.empty()) {
        hasSecond_ = true;
        // The path is checked and located before the stream is opened; the name from the section
        // is kept for error messages.
        const std::filesystem::path path = ResolvePlatformText(section->SecondFile, platformRoots);
        secondText_ = ReadText(std::make_unique<FileStream>(path, FileOpenMode::Read), section->SecondFile);
    }
    ClickableControl& secondTab = RequiredWidget<ClickableControl>(widget, SecondTabId, Owner);
    secondTab.EmphasisCheck = [anchor = anchor_] { return *anchor != nullptr && !(*anchor)->showingFirst_; };
    secondTab.SetClickAction([anchor = anchor_] {
        if (*anchor != nullptr) (*anchor)->ShowText(false);
    });

    area_ = &RequiredWidget<ScrollAreaControl>(widget, ScrollAreaId, Owner);
    template_ = &RequiredWidget<TextLabelControl>(*area_, LabelTemplateId, Owner);
    WidgetNode& tabs = RequiredWidget<WidgetNode>(widget, TabContainerId, Owner);
    // Tabs make sense only with two texts. Their height is then taken from the top of the area and
    // its bottom edge stays: with tabs 30 high, an area at Y 40 with height 400 moves to Y 70 with
    // height 370.
    tabs.Visible = hasFirst_ && hasSecond_;
    if (tabs.Visible) {
        area_->Bounds.Y += tabs.Bounds.Height;
        area_->Bounds.Height -= tabs.Bounds.Height;
    }
    // The area's children go at every rebuild; the template is kept here.
    templateHold_ = template_->shared_from_this();
    // Starts with the first text if there is one, else with the second. With neither file the
    // label is empty.
    ShowText(hasFirst_);
}

// Turns the callbacks still held by the buttons into no-ops.
ContentTextPanel::~ContentTextPanel() { *anchor_ = nullptr; }

void ContentTextPanel::ShowText(bool first) {
    showingFirst_ = first;
    area_->RemoveChildren();
    std::shared_ptr<WidgetNode> clone = template_->Clone();
    // Compares the type descriptions by address, so a class derived from the text label is refused
    // too. The static cast below relies on this check.
    if (&clone->Type() != &TextLabelControl::StaticType())
        throw InvalidCastError(fmt::format("The content text template '{}' is a {}, not a text label.", LabelTemplateId,
                                           clone->Type().Name()));
    auto label = std::static_pointer_cast<TextLabelControl>(clone);
    // The label gets its own copy of the text, so it needs neither the panel nor the anchor to
    // draw.
    label->TextSource = [text = first ? firstText_ : secondText_]() -> std::optional<std::string> { return text; };
    label->FitHeightToText();
    area_->AddChild(label);
}

// Takes over the stream, reads it to its end in blocks of up to 16384 bytes and closes it on
// success and on failure alike.
std::string ContentTextPanel::ReadText(std::unique_ptr<Stream> stream, std::string_view name) {
    if (stream == nullptr) throw NullReferenceError(fmt::format("No stream for the text file '{}'.", name));
    std::string text;
    std::array<uint8_t, 16384> buffer{};
    try {
        for (;;) {
            const int32_t read = stream->Read(std::span<uint8_t>(buffer));
            if (read <= 0) break;
            // Checked before the block is appended, in 64 bits so the sum cannot overflow. A file
            // of exactly MaxTextBytes is accepted. The limit counts raw bytes: the returned text
            // can be longer, as each tab becomes four spaces.
            if (static_cast<int64_t>(text.size()) + read > MaxTextBytes)
                throw IoError(
                    fmt::format("The text file '{}' is larger than {} bytes and is not shown.", name, MaxTextBytes));
            text.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(read));
        }
    } catch (...) {
        stream->Close();
        throw;
    }
    stream->Close();
    // Drops a UTF-8 byte order mark, which is not part of the text, at the very start only.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // The order matters: were a lone "\r" replaced first, "a\r\nb" would become "a\n\nb", with an
    // empty line too many.
    for (const auto& [from, to] : ContentTextPanelDetail::Replacements)
        ContentTextPanelDetail::ReplaceAll(text, from, to);
    return text;
}

std::filesystem::path ContentTextPanel::ResolvePlatformText(std::string_view name,
                                                            const std::vector<std::filesystem::path>& roots) {
    const std::filesystem::path relative(name);
    // Tested before any root is joined, because joining an absolute path would discard the root.
    // The root name and root directory tests also catch Windows forms such as "C:notes.txt" and
    // "\notes.txt", which are not absolute there.
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory() ||
        MapFolderPath::HasParentSegment(name))
        throw IoError(fmt::format("The text file '{}' must be a path inside the content or support directory.", name));
    // The order of the roots is their priority: the first one that has the file wins.
    for (const std::filesystem::path& root : roots) {
        // An empty root would make the candidate relative to the working directory.
        if (root.empty()) continue;
        const std::filesystem::path candidate = root / relative;
        std::error_code error;
        // The error code overload does not throw, so a missing directory or a failed query just
        // moves on to the next root.
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        // A file found outside its root ends the search with an error; later roots are not tried.
        if (!MapFolderPath::IsInside(candidate, root))
            throw IoError(fmt::format("The text file '{}' leads outside its directory {}.", name, root.string()));
        return candidate;
    }
    throw FileNotFoundError(
        fmt::format("The text file '{}' is in neither the content nor the support directory.", name),
        std::string(name));
}

// Given to ResolvePlatformText in this order, a file in the engine directory hides one of the same
// name in the support directory.
std::vector<std::filesystem::path> ContentTextPanel::DefaultPlatformRoots() {
    return {PlatformPaths::EngineDirectory(), PlatformPaths::DefaultSupportDirectory()};
}

const TypeInfo& ContentTextPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ContentTextPanel>("ContentTextPanel")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WidgetArgKeys::Content, OnExitArgument}, &ContentTextPanel::Create);
    return info;
}

} // namespace Veltor::Common

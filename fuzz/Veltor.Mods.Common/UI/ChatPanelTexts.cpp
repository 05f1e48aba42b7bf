// Arbitrary bytes as chat lines (split at line breaks, any UTF-8 and any
// length): each goes through what the in-match chat does with a typed line
// and with a peer's line. The text a line is sent with is valid UTF-8 of at
// most the longest chat line; completing it against the other lines as
// names and commands never raises; a peer's line fills a chat row, laid out
// as plain text, without an error.

#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Chat/ChatTabCompleter.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Chat/InMatchChatPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using namespace Veltor::Common;
    static UiTesting::FakeFonts fonts;
    static UiTesting::FakeFace& face = []() -> UiTesting::FakeFace& {
        UiTesting::FakeFace& f = fonts.Add("Regular");
        f.Advance = 7;
        f.LineHeight = 10;
        return f;
    }();
    (void)face;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        // The input field keeps only well-formed text.
        lines.push_back(DecodeUtf8(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }

    ChatTabCompleter completer;
    completer.SetNames(lines);
    completer.SetCommands(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string sent = InMatchChatPanel::ChatLineText(lines[i]);
        Fuzzing::Check(IsValidUtf8(sent));
        Fuzzing::Check(Utf16Length(sent) <= CommandNameDispatcher::MaxChatLength);
        (void)completer.Complete(lines[i]);
        (void)completer.Complete(lines[i]);

        auto row = std::make_shared<ContainerWidget>();
        row->Bounds = IntRect(0, 0, 200, 10);
        auto message = std::make_shared<TextLabelControl>();
        message->Id = std::string(ChatRowIds::Message);
        message->FontName = "Regular";
        message->Bounds = IntRect(0, 0, 200, 10);
        row->AddChild(message);
        const NotificationMessage line(i == 0 ? std::string() : lines[0], lines[i], 3, static_cast<int32_t>(i),
                                       std::nullopt, std::nullopt, NotificationMessage::Clock::now());
        Fuzzing::Check(InMatchChatPanel::IsShownKind(line));
        SetupChatMessageRow(*row, line, 160, (i & 1) != 0);
        Fuzzing::Check(message->TextSource != nullptr && row->Bounds.Height >= 10);
    }
    return 0;
}

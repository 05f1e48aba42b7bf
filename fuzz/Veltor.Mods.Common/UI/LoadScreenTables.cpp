// Bytes as a load screen's content: up to the first zero byte, lines of
// text whose first line is the loading-messages text and whose other lines
// "key=value" make the description table; after it, the bytes of the file
// "raw.png" (the content also holds a good "good.png"). Init and one
// Display of the logo and the background screen, over a recording renderer
// of a small screen, either draw or raise a ContentError; the messages are
// the trimmed pieces of the text, one more than its commas.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/UI/LoadScreens/BackgroundLoadScreen.h"
#include "Veltor.Mods.Common/UI/LoadScreens/LogoStripeLoadScreen.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingGraphics.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using Veltor::Common::BlankLoadScreen;
using Veltor::Common::LogoStripeLoadScreen;
using Veltor::Common::SheetLoadScreen;

std::string GoodPng() {
    RawImage image(std::vector<uint8_t>(16 * 16 * 4, 0x40), RawImageFormat::Bgra32, 16, 16);
    std::vector<uint8_t> bytes = Png::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

struct LoadScreenStage {
    LoadScreenStage() {
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        GraphicsSettings settings;
        settings.Mode = 0;
        // A small screen: every bind of the recording frame buffer clears
        // all its pixels, which at the usual window size took most of each
        // input's time.
        Veltor::Testing::RecordingWindow& window = *platform.nextWindow;
        window.pointSize = window.logicalSize = window.pixelSize = {320, 200};
        QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));
        const std::vector<std::string> none;
        Localization::Shared().Initialize("en", none, texts);
    }
    Veltor::Testing::RecordingPlatform platform;
    Veltor::Testing::MemoryFileSystem texts;
    ManualMillisecondClock clock{0};
};

template <class Screen>
void ShowOnce(LoadScreenStage& stage, const Veltor::Testing::MemoryFileSystem& files,
              const BlankLoadScreen::Settings& table, const std::vector<std::string>& messages) {
    Screen screen;
    screen.SetClock(stage.clock);
    screen.InitWith(&files, nullptr, "fuzz", table);
    if constexpr (std::is_same_v<Screen, LogoStripeLoadScreen>) screen.Messages = messages;
    Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { screen.Display(); });
    Fuzzing::Check(screen.Density >= 0 && screen.Density <= 3);
    screen.Dispose();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static LoadScreenStage stage;
    Fuzzing::SilenceLogs();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    const std::string text = input.substr(0, zero);
    Veltor::Testing::MemoryFileSystem files;
    files.Set("good.png", GoodPng());
    if (zero != std::string::npos) files.Set("raw.png", input.substr(zero + 1));

    const std::size_t lineEnd = text.find('\n');
    const std::string messageText = text.substr(0, lineEnd);
    BlankLoadScreen::Settings table;
    for (std::size_t at = lineEnd; at != std::string::npos && at < text.size();) {
        const std::size_t next = text.find('\n', at + 1);
        const std::string line = text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            table.Set(line.substr(0, equals), line.substr(equals + 1));
        at = next;
    }

    const std::vector<std::string> messages = LogoStripeLoadScreen::SplitMessages(messageText);
    Fuzzing::Check(messages.size() ==
                   static_cast<std::size_t>(std::count(messageText.begin(), messageText.end(), ',')) + 1);
    for (const std::string& message : messages)
        Fuzzing::Check(message.empty() || (message.front() != ' ' && message.back() != ' '));

    ShowOnce<LogoStripeLoadScreen>(stage, files, table, messages);
    ShowOnce<Common::BackgroundLoadScreen>(stage, files, table, messages);
    return 0;
}

// Bytes read as a settings file into every settings section: values that do
// not convert fall back to their defaults, so the only failure left is the
// parser's ContentError for text that is no data-tree text (or a key twice in
// one section); anything else escaping is a fault.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Keeps the fallback lines away from the log files.
class DiscardingSink final : public Veltor::LogSink {
public:
    void Write(std::string_view, std::string_view) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool installed = (Veltor::InstallLogSink(std::make_shared<DiscardingSink>()), true);
    (void)installed;
    std::vector<Veltor::TextEntry> entries;
    try {
        Veltor::MemoryStream stream(std::vector<uint8_t>(data, data + size), false);
        entries = Veltor::ParseTextStream(stream, "fuzz", false);
    } catch (const Veltor::ContentError&) {
        return 0;
    }
    Veltor::PlayerSettings player;
    Veltor::GameSettings game;
    Veltor::SoundSettings sound;
    Veltor::GraphicsSettings graphics;
    Veltor::ServerSettingsSection server;
    Veltor::DebugSettings debug;
    Veltor::SettingsSection* sections[] = {&player, &game, &sound, &graphics, &server, &debug};
    for (const Veltor::TextEntry& entry : entries) {
        for (Veltor::SettingsSection* section : sections) {
            try {
                Veltor::UserSettings::LoadSection(entry.Node(), *section);
            } catch (const Veltor::ContentError&) {
            }
        }
    }
    return 0;
}

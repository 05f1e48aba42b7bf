// Bytes as the launch words of a headless match, split at zero bytes. Each
// word list either reads into settings (and then a description whose mode,
// tick limit and bots stand as read, and which reads the same a second
// time) or raises an ArgumentError naming a setting; nothing else escapes.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"

#include "FuzzSupport.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using namespace Veltor::Common;
    using Fuzzing::Check;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    while (!rest.empty()) words.emplace_back(Fuzzing::TakePart(rest));
    try {
        const HeadlessMatchArguments a = HeadlessMatchArguments::Parse(words);
        Check(HeadlessMatchArguments::IsRequested(words));
        Check(a.Settings.TickLimit >= 1);
        Check(a.Settings.Bots.size() == static_cast<std::size_t>(HeadlessMatchSettings::BotCount));
        Check(!a.Settings.ContentFolder.empty());
        Check(a.Settings.Mode != HeadlessMatchMode::Replay || !a.Settings.ReplayFile.empty());
        const std::string text = a.Describe();
        Check(text.starts_with("mode: "));
        Check(text == HeadlessMatchArguments::Parse(words).Describe());
    } catch (const ArgumentError& error) {
        Check(!error.ParamName().empty());
        Check(std::string_view(error.what()).size() > 0);
    }
    return 0;
}

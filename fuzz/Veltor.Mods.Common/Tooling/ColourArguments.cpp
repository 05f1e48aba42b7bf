// Zero-separated colour arguments into both colour conversion commands:
// the validation only answers (with its lines), and every list it accepts
// converts to colour texts of six or eight upper-case hexadecimal digits.

#include "Veltor.Mods.Common/Tooling/Commands/ArgbToHexCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/RgbToHexCommand.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void CheckColourCommand(Veltor::Common::ColourHexCommand& command, const std::vector<std::string>& arguments) {
    std::size_t lines = 0;
    command.Validation().SetSink([&lines](std::string_view) { ++lines; });
    if (!command.ValidateArguments(arguments)) {
        Veltor::Fuzzing::Check(lines > 0);
        return;
    }
    Veltor::Fuzzing::Check(lines == 0);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string text = command.ConvertColour(arguments[i]);
        Veltor::Fuzzing::Check(text.size() == 6 || text.size() == 8);
        for (char c : text) Veltor::Fuzzing::Check((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments{"colours"};
    while (!rest.empty() && arguments.size() < 64) arguments.emplace_back(Veltor::Fuzzing::TakePart(rest));
    Veltor::Common::RgbToHexCommand rgb;
    Veltor::Common::ArgbToHexCommand argb;
    CheckColourCommand(rgb, arguments);
    CheckColourCommand(argb, arguments);
    return 0;
}

// Lines of KEY=VALUE as the scenario settings for the four groups: reading
// never fails but for the reference track's two errors, and every run name
// keeps only letters, digits, '-' and '_', at most 80 of them.

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettings.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsB.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsC.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsD.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ScenarioSettingsText {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

// A disabled group's name is not checked at all.
void CheckRunName(const std::string& name, bool enabled) {
    if (!enabled) return;
    std::u32string codePoints;
    // Decoding comes first so that the limit of 80 counts code points, not bytes: "é" is two bytes
    // but one code point.
    Check(TryDecodeCodePoints(name, codePoints));
    Check(!codePoints.empty() && codePoints.size() <= 80);
    for (char32_t c : codePoints) Check(c == U'-' || c == U'_' || IsBmpLetterOrDigit(c));
}

void Run(std::string_view text) {
    std::map<std::string, std::string, std::less<>> values;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const std::size_t equals = line.find('=');
        // The first '=' splits, so "A=b=c" stores "b=c" under "A". A repeated key keeps its last
        // value, and a line without '=' is dropped.
        if (equals != std::string_view::npos)
            values[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
        // Leaving here matters: npos + 1 wraps to 0, and the last line would be read forever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    const ScenarioSettingLookup lookup = ScenarioSettingLookup::FromValues(std::move(values));
    // Only this group's read may raise, and only these two errors; anything thrown by the later
    // reads escapes Run and ends the fuzzing run as a failure.
    try {
        const ScenarioSettings one = ScenarioSettings::Read(lookup);
        CheckRunName(one.RunName, one.Enabled);
        Check(!one.Enabled || (one.StepTickLimit >= 100 && one.StepTickLimit <= 2500));
        // The path is tested for presence before it is dereferenced.
        Check(!one.Enabled || (one.ReferenceTrackPath && one.ReferenceTrackPath->starts_with('/')));
    } catch (const InvalidOperationError&) {
    } catch (const FileNotFoundError&) {
    }
    const ScenarioSettingsB two = ScenarioSettingsB::Read(lookup);
    CheckRunName(two.RunName, two.Enabled);
    Check(!two.Enabled || (two.StepTickLimit >= 60 && two.StepTickLimit <= 1200));
    const ScenarioSettingsC three = ScenarioSettingsC::Read(lookup);
    CheckRunName(three.RunName, three.Enabled);
    Check(!three.Enabled ||
          (three.Repetitions >= 1 && three.Repetitions <= 10 && three.BatchSize >= 1 && three.BatchSize <= 20));
    // Unlike the ranges above, this holds for a disabled group too.
    for (const std::string& name : three.NameFilter) Check(!name.empty());
    const ScenarioSettingsD four = ScenarioSettingsD::Read(lookup);
    // The equality works both ways: an enabled group with an unlisted count fails, and so does a
    // disabled one with a listed count.
    Check(four.Enabled == ScenarioSettingsD::AllowedCounts().contains(four.EntityCount));
    Check(!four.Enabled || !four.EntityType.empty());
}

} // namespace ScenarioSettingsText

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The view borrows the fuzzer's buffer, which has no terminator, so the size must go with it.
    ScenarioSettingsText::Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

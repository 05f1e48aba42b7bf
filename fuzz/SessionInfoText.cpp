// Bytes as received game setup text: reading raises only the engine's
// errors, and a setup that was read and can be written reads back to the
// same text (so a host and its clients agree on what they hold).

#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/LogSink.h"
#include "Veltor.Game/Support/Logging.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Veltor::SessionInfo info;
    try {
        info = Veltor::SessionInfo::Deserialize(text, "fuzz");
    } catch (const Veltor::Error&) {
        return 0;
    }
    Check(info.GlobalSettings.NetworkFrameInterval >= 1);
    std::string written;
    try {
        written = info.Serialize();
    } catch (const Veltor::ArgumentError&) {
        // A read value that a key cannot carry (a slot key with ':').
        return 0;
    }
    Veltor::SessionInfo again = Veltor::SessionInfo::Deserialize(written, "fuzz again");
    Check(again.Serialize() == written);
    return 0;
}

// Bytes as received game setup text: reading raises only its documented
// errors, and a setup that was read and can be written reads back to the
// same text (so a host and its clients agree on what they hold).

#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"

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
    // The parser's and the loader's errors (a repeated slot key is a
    // ContentError, an interval below 1 a FormatError).
    if (!Veltor::Fuzzing::Attempt<Veltor::Fuzzing::DataTreeErrors>(
            [&] { info = Veltor::SessionInfo::Deserialize(text, "fuzz"); }))
        return 0;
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

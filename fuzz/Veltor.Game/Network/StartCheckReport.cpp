// Bytes as a start check report from a peer: parsing never raises, a report
// it returns is valid, and it writes back to a text that parses to the same
// report.

#include "Veltor.Game/Network/StartCheck/RequestKey.h"
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Veltor::StartCheckReport> report = Veltor::StartCheckReport::Parse(text);
    if (report) {
        Check(Veltor::StartCheckReport::IsValid(report->Code(), report->ClientIndex(), report->StatusA(),
                                                report->StatusB(), report->Text(), report->Number()));
        Check(Veltor::StartCheckReport::Parse(report->Serialize()) == report);
    }
    std::optional<Veltor::RequestKey> key = Veltor::RequestKey::TryParse(text);
    if (key) Check(key->ToParseForm() == text);
    return 0;
}

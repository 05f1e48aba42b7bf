// Bytes as a lobby client's map status line and as the host's progress
// record: parsing never raises, whatever parses is valid, and its text form
// parses back to the same value.

#include "Veltor.Game/Services/ProgressRecord.h"
#include "Veltor.Game/Services/ProgressStatus.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <optional>
#include <string_view>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);

    Veltor::ProgressStatus status;
    if (Veltor::ProgressStatus::TryParse(text, status)) {
        Check(status.IsValidFor(status.Id));
        Veltor::ProgressStatus again;
        Check(Veltor::ProgressStatus::TryParse(status.ToString(), again) && again == status);
    }

    std::optional<Veltor::ProgressRecord> record;
    if (Veltor::ProgressRecord::TryParse(text, "fuzz", record)) {
        Check(record && record->IsValid());
        std::optional<Veltor::ProgressRecord> again;
        Check(Veltor::ProgressRecord::TryParse(record->ToString(), "fuzz", again));
        Check(again->Id == record->Id && again->ClientIndex == record->ClientIndex && again->Kind == record->Kind &&
              again->Percent == record->Percent && again->State == record->State);
    }
    return 0;
}

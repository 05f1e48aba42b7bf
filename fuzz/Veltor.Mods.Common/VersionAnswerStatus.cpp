// Any answer body of the version service into the status rule: it never
// raises, a body that is exactly one of the answers chooses that answer's
// status, and every other body gives Answered.

#include "Veltor.Mods.Common/Data/TextDefaults.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using Veltor::Fuzzing::Check;
using Veltor::Common::SixTextDefaults;
using Veltor::Common::VersionCheckStatus;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto status = static_cast<int32_t>(SixTextDefaults::StatusForAnswer(body));
    int32_t expected = static_cast<int32_t>(VersionCheckStatus::Answered);
    for (std::size_t i = 0; i < SixTextDefaults::Answers.size(); ++i)
        if (body == SixTextDefaults::Answers[i])
            expected = static_cast<int32_t>(VersionCheckStatus::AnswerOne) + static_cast<int32_t>(i);
    Check(status == expected);
    return 0;
}

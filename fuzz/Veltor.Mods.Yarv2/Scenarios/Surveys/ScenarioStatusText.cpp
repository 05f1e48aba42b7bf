// Any valid UTF-8 text as a case id or an entity type name: the status texts
// of the batch surveys and of the queue parse as JSON and give the text back,
// and a member's id made from the name does too.

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/BatchMember.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ProbeCase.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ScenarioControllerB.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ScenarioQueue.h"

#include "FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ScenarioStatusText {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

void CheckSurveyStatus(const std::string& caseId) {
    const auto status = nlohmann::json::parse(ScenarioControllerB::StatusText(true, 1, 2, 3, 4, 5, 6, 7, 8, caseId));
    Check(status.is_object() && status.size() == 10);
    Check(status["currentCase"] == caseId);
    Check(status["final"] == true && status["casesNotYetStarted"] == 8);
}

void CheckQueueStatus(const std::string& caseId) {
    const auto status = nlohmann::json::parse(ScenarioQueue::StatusText(false, 1, 2, 3, 4, 5, caseId));
    Check(status.is_object() && status.size() == 7);
    Check(status["current"] == caseId);
    Check(status["final"] == false && status["errored"] == 5);
}

void Run(std::string_view text) {
    if (!IsValidUtf8(text)) return;
    const std::string caseId(text);
    CheckSurveyStatus(caseId);
    CheckQueueStatus(caseId);
    const BatchMember member{caseId, "FireDeath", 2, 1};
    const std::string retry = std::string(ProbeCase::RetryPrefix) + member.Id();
    CheckSurveyStatus(retry);
    CheckQueueStatus(member.Id());
}

} // namespace ScenarioStatusText

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScenarioStatusText::Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

// Bytes as an archive listing and a file header: the first four bytes are
// judged as a header, the rest split at newlines into entry names (a NUL
// line stands for an absent name). Neither judgement ever raises, and a
// listing's answer is always one of the four risks.

#include "Veltor.Mods.Yarv2/StorageFiles/Risk/FileRiskClassifier.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace FileRiskNames {

using namespace Veltor::Yarv2;
using Veltor::Fuzzing::Check;

void Run(std::span<const uint8_t> bytes) {
    const std::span<const uint8_t> header = bytes.first(std::min<std::size_t>(bytes.size(), 4));
    const bool executable = IsNativeExecutableHeader(header);
    Check(!executable || header.size() == 4);

    std::vector<std::optional<std::string>> names;
    std::string current;
    for (std::size_t at = header.size(); at < bytes.size() && names.size() < 256; ++at) {
        if (bytes[at] != '\n') {
            current.push_back(static_cast<char>(bytes[at]));
            continue;
        }
        if (current == std::string(1, '\0'))
            names.emplace_back(std::nullopt);
        else
            names.emplace_back(current);
        current.clear();
    }
    names.emplace_back(current);
    const FileRisk risk = FileRiskClassifier::ClassifyEntryNames(names);
    Check(static_cast<int32_t>(risk) >= 0 && static_cast<int32_t>(risk) <= 3);
    // The earliest finding decides: the listing's answer is its first name's
    // when that one has a finding.
    const FileRisk first = FileRiskClassifier::ClassifyEntryNames(
        std::vector<std::optional<std::string>>(names.begin(), names.begin() + 1));
    Check(first == FileRisk::Allowed || first == risk);
}

} // namespace FileRiskNames

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FileRiskNames::Run(std::span<const uint8_t>(data, size));
    return 0;
}

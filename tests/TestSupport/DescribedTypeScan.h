#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Testing {

struct DescribedTypeSource {
    std::string Name; // the name given to TypeInfo::Describe
    bool Creatable;   // the description ends in .Creatable() or .Factory(...)
    std::string File; // where it was found, for messages
};

// Every TypeInfo::Describe<...>("Name") description in the sources below a
// folder (comments stripped), with whether it makes the class creatable.
std::vector<DescribedTypeSource> ScanDescribedTypes(const std::filesystem::path& folder);

} // namespace Veltor::Testing

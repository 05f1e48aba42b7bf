// Bytes as the identity text of a legacy item: its prepared output name is
// one path component of safe characters that keeps the fixed prefix, the
// number and the suffix, and joined to a folder stays in that folder.

#include "Veltor.iOS/Application/IosAppServices.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

using Veltor::Fuzzing::Check;
using Veltor::iOS::IosAppServices;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view identity(reinterpret_cast<const char*>(data), size);
    const std::string name = IosAppServices::OutputFileName(42, identity);
    Check(name.starts_with("item-0042-") && name.ends_with(IosAppServices::OutputSuffix));
    for (char c : name)
        Check((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.');
    const std::filesystem::path folder = "/prepared/output";
    Check((folder / name).parent_path() == folder);
    // Sixteen characters of at most four bytes, each byte at most two digits.
    Check(name.size() <= std::string_view("item-0042-").size() + 16 * 8 + IosAppServices::OutputSuffix.size());
    return 0;
}

// Bytes as a relative path of the store and as a raw directory entry name:
// a path is accepted unchanged or refused with an argument error, and an
// accepted path resolved under a root lies under that root; an entry name
// comes out as a valid UTF-8 name no longer than its field, or is skipped
// (or, for the module listing, refused with an I/O error).

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PathChecks.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Reading/DirectoryListing.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryNames.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace StoragePaths {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Fuzzing::Check;

void Run(std::string_view text) {
    bool accepted = false;
    try {
        Check(ValidateRelativePath(text, "path") == text);
        accepted = true;
    } catch (const ArgumentError&) {
    }
    Check(accepted == IsValidRelativePath(text));
    if (accepted) {
        for (std::string_view root : {"/data/root", "/data/root/", "/"}) {
            const std::string resolved = ResolveUnderRoot(root, text);
            const std::string prefix = root.ends_with('/') ? std::string(root) : std::string(root) + "/";
            Check(resolved.starts_with(prefix));
            Check(resolved.size() > prefix.size());
        }
    }
    const auto name = DirectoryListing::NameFromField(std::span<const char>(text.data(), text.size()));
    if (name) {
        Check(!name->empty() && name->size() <= 256 && IsValidUtf8(*name));
        Check(name->find('\0') == std::string::npos);
        Check(*name != "." && *name != "..");
        Check(text.substr(0, name->size()) == *name);
    }
    // The listing of module files takes an entry's name the same way, or
    // fails the listing with an I/O error.
    try {
        const std::string entry = DirectoryEntryName(text);
        Check(!entry.empty() && entry.size() <= 255 && IsValidUtf8(entry));
        Check(entry.find('\0') == std::string::npos && text.starts_with(entry));
    } catch (const IoError&) {
    }
}

} // namespace StoragePaths

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    StoragePaths::Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

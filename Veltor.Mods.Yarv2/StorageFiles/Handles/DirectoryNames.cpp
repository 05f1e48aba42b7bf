#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryNames.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Veltor::Yarv2 {

namespace {

constexpr std::size_t LongestEntryName = 255;

// The extension is ASCII, and so is any letter that matches it ignoring
// case: a byte-wise comparison of the last bytes is the whole test.
bool EndsWithModuleExtension(std::string_view name) noexcept {
    if (name.size() < ModuleFileExtension.size()) return false;
    const std::string_view end = name.substr(name.size() - ModuleFileExtension.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        const auto a = static_cast<unsigned char>(end[i]);
        const auto b = static_cast<unsigned char>(ModuleFileExtension[i]);
        if (a != b && !(a >= 'A' && a <= 'Z' && a + ('a' - 'A') == b)) return false;
    }
    return true;
}

// The name's letter case folded, without the Unicode tables for ASCII.
std::string FoldedModuleName(std::string_view name) {
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return FoldCaseInvariant(name);
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return folded;
}

IoError NotAllowedModuleName() { return IoError("The module directory holds a name that is not allowed."); }

// Closes the directory stream, or the descriptor before a stream took it.
class ListingOwner {
public:
    explicit ListingOwner(OwnedDescriptor descriptor) : descriptor_(std::move(descriptor)) {}
    ListingOwner(const ListingOwner&) = delete;
    ListingOwner& operator=(const ListingOwner&) = delete;
    ~ListingOwner() {
        if (stream_) NativeDescriptorCalls::Posix().CloseDirectoryStream(stream_);
    }
    DIR* Open() {
        stream_ = NativeDescriptorCalls::Posix().OpenDirectoryStream(descriptor_.Get());
        // The stream owns the descriptor from here on.
        if (stream_) descriptor_.Release();
        return stream_;
    }

private:
    OwnedDescriptor descriptor_;
    DIR* stream_ = nullptr;
};

} // namespace

std::string DirectoryEntryName(std::string_view bytes) {
    const std::size_t end = std::min({bytes.find('\0'), bytes.size(), LongestEntryName});
    const std::string_view name = bytes.substr(0, end);
    if (name.empty()) throw IoError("A directory entry has no name.");
    if (!IsValidUtf8(name)) throw IoError("A directory entry's name is not UTF-8.");
    return std::string(name);
}

std::string DirectoryEntryName(const dirent& entry) {
    return DirectoryEntryName(std::string_view(entry.d_name, strnlen(entry.d_name, sizeof(entry.d_name))));
}

std::vector<std::string> ListDirectoryNames(const SharedFileHandle& directory) {
    OwnedDescriptor reopened;
    FileStatusRecord status;
    if (!directory.TryReopen(reopened, status)) throw IoError("The module directory cannot be opened.");
    ListingOwner owner(std::move(reopened));
    DIR* stream = owner.Open();
    if (stream == nullptr) throw IoError("The module directory cannot be listed.", errno);

    // Two entries of one directory never have the same name, so the folded
    // names alone tell every pair that differs only in letter case.
    std::vector<std::string> folded;
    std::vector<std::string> names;
    while (true) {
        errno = 0;
        const dirent* entry = NativeDescriptorCalls::Posix().ReadEntry(stream);
        if (entry == nullptr) {
            if (errno != 0) throw IoError("The module directory could not be read.", errno);
            break;
        }
        std::string name = DirectoryEntryName(*entry);
        if (name == "." || name == ".." || !EndsWithModuleExtension(name)) continue;
        if (!name.ends_with(ModuleFileExtension) || !IsSafeName(name)) throw NotAllowedModuleName();
        folded.push_back(FoldedModuleName(name));
        names.push_back(std::move(name));
    }
    std::sort(folded.begin(), folded.end());
    if (std::adjacent_find(folded.begin(), folded.end()) != folded.end()) throw NotAllowedModuleName();
    // Byte order: std::string compares its bytes as unsigned characters.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Veltor::Yarv2

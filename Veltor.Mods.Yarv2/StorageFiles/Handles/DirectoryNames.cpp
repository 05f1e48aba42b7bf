#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryNames.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerNameComparer.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace Veltor::Yarv2 {

namespace {

constexpr std::size_t LongestEntryName = 255;

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() &&
           FoldCaseInvariant(name.substr(name.size() - suffix.size())) == FoldCaseInvariant(suffix);
}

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

    std::set<std::string> exact;
    std::set<std::string> folded;
    std::vector<std::string> names;
    while (true) {
        errno = 0;
        const dirent* entry = NativeDescriptorCalls::Posix().ReadEntry(stream);
        if (entry == nullptr) {
            if (errno != 0) throw IoError("The module directory could not be read.", errno);
            break;
        }
        std::string name = DirectoryEntryName(*entry);
        if (name == "." || name == "..") continue;
        if (!EndsWithIgnoringCase(name, ModuleFileExtension)) continue;
        std::string foldedName = FoldCaseInvariant(name);
        if (!name.ends_with(ModuleFileExtension) || !IsSafeName(name) || exact.contains(name) ||
            folded.contains(foldedName))
            throw IoError("The module directory holds a name that is not allowed.");
        exact.insert(name);
        folded.insert(std::move(foldedName));
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), FileLayerNameComparer());
    return names;
}

} // namespace Veltor::Yarv2

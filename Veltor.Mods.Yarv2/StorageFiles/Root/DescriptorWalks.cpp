/*
 * Opens directories one component at a time and answers whether names still lead to the objects
 * seen before. The walks keep their current directory in a HeldDescriptor, move it with StepInto
 * and release it to the caller only on success, so an early return closes it.
 * OpenParentByComponents starts at the root's stored descriptor, while VerifyComponentChain starts
 * afresh at "/", which is how a root that was moved or replaced is noticed. The remaining
 * functions split and join path text, probe single names and read raw directory entries.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Reading/DirectoryListing.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <exception>
#include <sys/stat.h>

namespace Veltor::Yarv2 {

namespace {

// These views cover whole string literals, so data() ends in a NUL and can be passed to the system
// calls as a C string. A view cut from a longer text could not.
constexpr std::string_view RootText = "/";
constexpr std::string_view CurrentName = ".";
constexpr std::string_view ParentName = "..";

// Closes the descriptor it holds unless it was handed out.
class HeldDescriptor {
public:
    // Takes over the result of an open unchecked; a failed one is held as a negative number, so
    // callers test Get() before using it.
    HeldDescriptor(const NativeDescriptorCalls& calls, int descriptor) : calls_(calls), descriptor_(descriptor) {}
    HeldDescriptor(const HeldDescriptor&) = delete;
    HeldDescriptor& operator=(const HeldDescriptor&) = delete;
    ~HeldDescriptor() { calls_.Close(descriptor_); }
    int Get() const noexcept { return descriptor_; }
    void Replace(int descriptor) {
        calls_.Close(descriptor_);
        descriptor_ = descriptor;
    }
    // Leaves -1 behind, so the destructor no longer closes the descriptor the caller now owns.
    int Release() noexcept { return std::exchange(descriptor_, -1); }

private:
    const NativeDescriptorCalls& calls_;
    int descriptor_;
};

// A component a walk below the root may take: "." would stay put and ".."
// would climb out, an empty one is an absolute path or a doubled slash, and
// a NUL would cut the name the system sees.
bool IsWalkableComponent(const std::string& component) noexcept {
    return !component.empty() && component != CurrentName && component != ParentName &&
           component.find('\0') == std::string::npos;
}

bool SameDirectory(const FileStatusRecord& status, const FileStatusRecord& expected) {
    return status.IsDirectory() && status.SameFile(expected);
}

// One step of a walk: the component opened below the current directory,
// which must be a directory; the held descriptor moves on to it.
bool StepInto(const NativeDescriptorCalls& calls, const PlatformConstants& constants, HeldDescriptor& current,
              const std::string& component) {
    // Opening relative to the held descriptor ties the step to that directory object, even if a
    // directory above it is renamed meanwhile. On failure the current descriptor stays as it was.
    const int next = calls.OpenAt(current.Get(), component.c_str(), constants.DirectoryOpenFlags());
    if (next < 0) return false;
    FileStatusRecord status;
    if (!calls.Status(next, status) || !status.IsDirectory()) {
        calls.Close(next);
        return false;
    }
    current.Replace(next);
    return true;
}

// Compares the stored descriptor with the status recorded for the root, so a closed root or a
// descriptor number that now means something else is refused before a walk starts.
bool ProveRootDescriptor(const StorageRoot& root) {
    if (root.Closed() || root.RootDescriptor() < 0) return false;
    FileStatusRecord status;
    return root.Calls().Status(root.RootDescriptor(), status) && SameDirectory(status, root.RootStatus());
}

} // namespace

std::optional<std::vector<std::string>> MappedComponents(const StorageRoot& root, const OperationRecord& record) {
    std::string relative;
    try {
        relative = root.Mapper().RelativePath(record);
    } catch (const ArgumentError&) {
        // A record that names no entry.
        return std::nullopt;
    }
    // An empty path splits into one empty piece, which the loop refuses, so a returned list has at
    // least one component. "/a" splits into "" and "a" and is refused the same way.
    std::vector<std::string> components = SplitComponents(relative);
    for (const std::string& component : components)
        if (!IsWalkableComponent(component)) return std::nullopt;
    return components;
}

std::string JoinPath(const std::string& base, const std::vector<std::string>& components) {
    std::string path = base;
    for (const std::string& component : components) {
        // Avoids a doubled slash when the base already ends in one: "/" with "a" gives "/a", and
        // "/x" with "a" and "b" gives "/x/a/b". Without components the base comes back unchanged.
        if (path.empty() || path.back() != '/') path += '/';
        path += component;
    }
    return path;
}

// "a//b" gives "a", "" and "b", and "a/" gives "a" and "". The empty pieces are kept so that
// callers can refuse such paths instead of having them silently tidied.
std::vector<std::string> SplitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) {
            parts.emplace_back(path.substr(start));
            return parts;
        }
        parts.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
}

bool OpenAbsoluteDirectory(std::string_view path, const PlatformConstants& constants, int& descriptor,
                           FileStatusRecord& status, const NativeDescriptorCalls& calls) {
    // Both outputs are reset first, so a refused walk leaves -1 and a blank status rather than
    // values from an earlier call.
    descriptor = -1;
    status = FileStatusRecord();
    if (path.empty() || path.front() != '/') return false;
    HeldDescriptor current(calls, calls.Open(RootText.data(), constants.DirectoryOpenFlags()));
    if (current.Get() < 0) return false;
    // "/" alone skips the loop, because the rest after its slash is empty and would be refused as
    // an empty component. A trailing slash, as in "/x/", is refused for that reason.
    if (path != RootText) {
        for (const std::string& component : SplitComponents(path.substr(1))) {
            if (component.empty() || component == CurrentName || component == ParentName) return false;
            if (!StepInto(calls, constants, current, component)) return false;
        }
    }
    FileStatusRecord final;
    if (!calls.Status(current.Get(), final) || !final.IsDirectory()) return false;
    status = final;
    descriptor = current.Release();
    return true;
}

bool OpenParentByComponents(const StorageRoot& root, const std::vector<std::string>& components, int& descriptor,
                            FileStatusRecord& status) {
    descriptor = -1;
    status = FileStatusRecord();
    if (!ProveRootDescriptor(root)) return false;
    const NativeDescriptorCalls& calls = root.Calls();
    // Opens "." below the root to get a separate descriptor. The walk closes its current
    // descriptor at each step and the caller closes the result, and neither may close the root's
    // own. With no components the result is the root directory itself.
    HeldDescriptor current(
        calls, calls.OpenAt(root.RootDescriptor(), CurrentName.data(), root.Constants().DirectoryOpenFlags()));
    if (current.Get() < 0) return false;
    for (const std::string& component : components) {
        if (!IsWalkableComponent(component) || IsLinkAt(current.Get(), component, calls)) return false;
        if (!StepInto(calls, root.Constants(), current, component)) return false;
    }
    FileStatusRecord final;
    if (!calls.Status(current.Get(), final) || !final.IsDirectory()) return false;
    status = final;
    descriptor = current.Release();
    return true;
}

bool VerifyComponentChain(const StorageRoot& root, const std::vector<std::string>& components,
                          const FileStatusRecord& expected) {
    const NativeDescriptorCalls& calls = root.Calls();
    int start = -1;
    FileStatusRecord startStatus;
    // Goes by the canonical path and not by the stored root descriptor, which would still reach
    // the old directory after the path had been pointed at another one.
    if (!OpenAbsoluteDirectory(root.CanonicalPath(), root.Constants(), start, startStatus, calls)) return false;
    HeldDescriptor current(calls, start);
    if (!SameDirectory(startStatus, root.RootStatus())) return false;
    for (const std::string& component : components)
        if (!IsWalkableComponent(component) || !StepInto(calls, root.Constants(), current, component)) return false;
    FileStatusRecord final;
    return calls.Status(current.Get(), final) && SameDirectory(final, expected);
}

// Opens the name anew and compares identities, so a directory that was removed and made again
// under the same name does not pass for the expected one.
bool NameBindsToDirectory(const StorageRoot& root, int directory, const std::string& name,
                          const FileStatusRecord& expected) {
    const NativeDescriptorCalls& calls = root.Calls();
    HeldDescriptor probe(calls, calls.OpenAt(directory, name.c_str(), root.Constants().DirectoryOpenFlags()));
    if (probe.Get() < 0) return false;
    FileStatusRecord status;
    return calls.Status(probe.Get(), status) && SameDirectory(status, expected);
}

bool IsAbsentOrSingleRegularFile(const StorageRoot& root, int directory, const std::string& name) {
    const NativeDescriptorCalls& calls = root.Calls();
    HeldDescriptor probe(calls, calls.OpenAt(directory, name.c_str(), root.Constants().FileOpenFlags()));
    // errno is still that of the open, as nothing runs in between. Only ENOENT counts as absent; a
    // name that cannot be opened for another reason is refused.
    if (probe.Get() < 0) return errno == ENOENT;
    FileStatusRecord status;
    return calls.Status(probe.Get(), status) && IsRegularSingleLink(status);
}

// A link count of 2 means that the same file has a second name, which a replace through this name
// would leave with the old bytes.
bool IsRegularSingleLink(const FileStatusRecord& status) noexcept {
    return status.IsRegularFile() && status.LinkCount() == 1;
}

bool VisitRawEntryNames(int directory, const NativeDescriptorCalls& calls,
                        const std::function<bool(std::string_view name, bool plainName)>& visitor) {
    // A fresh open of "." has its own read position, where a duplicate would share the caller's.
    // The directory stream takes this descriptor over, so it is closed by hand only when the
    // stream could not be opened.
    const int own = calls.OpenAt(directory, CurrentName.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return false;
    DIR* stream = calls.OpenDirectoryStream(own);
    if (!stream) {
        calls.Close(own);
        return false;
    }
    bool read = true;
    while (true) {
        // A null entry means either the end or an error, and only errno tells them apart. It is
        // cleared before each read because the end leaves it untouched.
        errno = 0;
        const dirent* entry = calls.ReadEntry(stream);
        if (!entry) {
            read = errno == 0;
            break;
        }
        // The view points into the entry's own storage, which the next read may overwrite, so a
        // visitor that keeps a name must copy it.
        const std::string_view name(entry->d_name);
        if (name == CurrentName || name == ParentName) continue;
        const bool plain =
            DirectoryListing::NameFromField(std::span<const char>(entry->d_name, sizeof(entry->d_name))).has_value();
        if (!visitor(name, plain)) break;
    }
    calls.CloseDirectoryStream(stream);
    return read;
}

bool HasCaseOnlyTwin(int directory, const std::string& name, const NativeDescriptorCalls& calls) {
    // Folded beyond A-Z: a file system that ignores case takes "É.dat" and
    // "é.dat" for one name as well.
    const std::string folded = FoldCaseInvariant(name);
    // Read the raw entries rather than the listing's names: a name the
    // listing would skip (not UTF-8) might be the twin, and counts as one.
    bool twin = false;
    // The exact name is passed over, since it is the entry itself. For "Save.dat" an entry
    // "save.dat" folds to the same text, sets twin and stops the visit.
    const bool read = VisitRawEntryNames(directory, calls, [&](std::string_view entryName, bool plain) {
        if (entryName == name) return true;
        twin = !plain || FoldCaseInvariant(entryName) == folded;
        return !twin;
    });
    return twin || !read;
}

bool IsLinkAt(int directory, const std::string& name, const NativeDescriptorCalls& calls) {
    struct stat native {};
    // Any failure, a missing name included, answers false, so false does not show that the name
    // exists.
    if (calls.StatusAtNoFollow(directory, name.c_str(), native) != 0) return false;
    return S_ISLNK(native.st_mode);
}

} // namespace Veltor::Yarv2

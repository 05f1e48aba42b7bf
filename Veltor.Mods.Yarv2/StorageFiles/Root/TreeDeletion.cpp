#include "Veltor.Mods.Yarv2/StorageFiles/Root/TreeDeletion.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Root/DescriptorWalks.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"

#include <fcntl.h>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

namespace {

// Deeper trees than this are not ours: the store nests a few levels.
constexpr int DeletionDepthLimit = 64;

// Every raw entry name of the directory but "." and "..". False when the
// directory cannot be read to its end or holds a name that is not a plain
// UTF-8 name: the listing would skip such an entry, and a tree with an
// entry nobody looked at is not deleted.
bool ReadEveryName(int directory, const NativeDescriptorCalls& calls, std::vector<std::string>& names) {
    bool plainOnly = true;
    const bool read = VisitRawEntryNames(directory, calls, [&](std::string_view name, bool plain) {
        plainOnly = plain;
        if (plain) names.emplace_back(name);
        return plain;
    });
    return read && plainOnly;
}

struct DeletionRules {
    const NativeDescriptorCalls& calls;
    const PlatformConstants& constants;
    // Recovery's form: unopenable entries go as files, link counts unchecked.
    bool lenient;
};

// Whether the whole tree may go: the deletion looks at every entry before
// the first one goes, so a link or a strange entry deep down keeps it all.
bool TreeIsDeletable(const DeletionRules& rules, int directory, int depth) {
    if (depth > DeletionDepthLimit) return false;
    const NativeDescriptorCalls& calls = rules.calls;
    std::vector<std::string> names;
    if (!ReadEveryName(directory, calls, names)) return false;
    for (const std::string& name : names) {
        if (IsLinkAt(directory, name, calls)) return false;
        const int entry = calls.OpenAt(directory, name.c_str(), rules.constants.FileOpenFlags());
        if (entry < 0) {
            if (!rules.lenient) return false;
            continue;
        }
        FileStatusRecord status;
        bool fits = calls.Status(entry, status);
        if (fits && status.IsDirectory())
            fits = TreeIsDeletable(rules, entry, depth + 1);
        else if (fits && !rules.lenient)
            fits = IsRegularSingleLink(status);
        calls.Close(entry);
        if (!fits) return false;
    }
    return true;
}

bool DeleteContents(const DeletionRules& rules, int directory, int depth) {
    if (depth > DeletionDepthLimit) return false;
    const NativeDescriptorCalls& calls = rules.calls;
    std::vector<std::string> names;
    if (!ReadEveryName(directory, calls, names)) return false;
    for (const std::string& name : names) {
        if (IsLinkAt(directory, name, calls)) return false;
        const int entry = calls.OpenAt(directory, name.c_str(), rules.constants.FileOpenFlags());
        if (entry < 0) {
            if (!rules.lenient || calls.UnlinkAt(directory, name.c_str(), 0) != 0) return false;
            continue;
        }
        FileStatusRecord status;
        const bool known = calls.Status(entry, status);
        bool removed = false;
        if (known && status.IsDirectory()) {
            removed =
                DeleteContents(rules, entry, depth + 1) && calls.UnlinkAt(directory, name.c_str(), AT_REMOVEDIR) == 0;
        } else if (known && (rules.lenient || IsRegularSingleLink(status))) {
            removed = calls.UnlinkAt(directory, name.c_str(), 0) == 0;
        }
        calls.Close(entry);
        if (!removed) return false;
    }
    return calls.Sync(directory) == 0;
}

} // namespace

bool DeleteTreeContents(const StorageRoot& root, int directory) {
    if (directory < 0) return false;
    const DeletionRules rules{root.Calls(), root.Constants(), false};
    return TreeIsDeletable(rules, directory, 0) && DeleteContents(rules, directory, 0);
}

bool DeleteTreeContentsStatic(int directory, const PlatformConstants& constants, const NativeDescriptorCalls& calls) {
    if (directory < 0) return false;
    const DeletionRules rules{calls, constants, true};
    return TreeIsDeletable(rules, directory, 0) && DeleteContents(rules, directory, 0);
}

} // namespace Veltor::Yarv2

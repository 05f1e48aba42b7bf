#pragma once

// The walks of descriptor mode: a path is never handed to the system whole
// but opened one component at a time from the previous directory, each step
// refusing a link and checked to be a directory, and the identities seen
// earlier are proved again before and after every change. None of these
// raises for a file-system condition; each answers false and closes what
// it opened. A descriptor handed out through an out argument is the
// caller's to close.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class OperationRecord;
class StorageRoot;

// Walks from "/"; an empty component, "." or ".." refuses the path.
bool OpenAbsoluteDirectory(std::string_view path, const PlatformConstants& constants, int& descriptor,
                           FileStatusRecord& status,
                           const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix());
// Walks from the root's own descriptor, proved to be the root seen at open.
// An empty component (an absolute path), ".", "..", a component with a NUL
// and a link on the way all refuse the walk.
bool OpenParentByComponents(const StorageRoot& root, const std::vector<std::string>& components, int& descriptor,
                            FileStatusRecord& status);
// Whether the path from "/" through the root still reaches the expected
// directory object, not merely a directory of the same name.
bool VerifyComponentChain(const StorageRoot& root, const std::vector<std::string>& components,
                          const FileStatusRecord& expected);
bool NameBindsToDirectory(const StorageRoot& root, int directory, const std::string& name,
                          const FileStatusRecord& expected);
// True for a missing name and a regular file with one link.
bool IsAbsentOrSingleRegularFile(const StorageRoot& root, int directory, const std::string& name);
bool IsRegularSingleLink(const FileStatusRecord& status) noexcept;
// Calls the visitor with every raw entry name but "." and "..", and whether
// the name is a plain UTF-8 name (the listing skips the others), until it
// answers false. False when the directory cannot be opened or read to the
// point where the visitor stopped.
bool VisitRawEntryNames(int directory, const NativeDescriptorCalls& calls,
                        const std::function<bool(std::string_view name, bool plainName)>& visitor);
// Whether another entry differs from the name only in letter case, any
// letter's (Unicode's simple case folding). A
// directory that cannot be listed, and an entry whose name is not UTF-8,
// answer true: no twin can then be ruled out.
bool HasCaseOnlyTwin(int directory, const std::string& name,
                     const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix());
// Whether the name exists in the directory as a symbolic link.
bool IsLinkAt(int directory, const std::string& name,
              const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix());

// The components of the record's path below the root, never empty; none
// for a record the mapper names no entry for and for a path that could
// leave the root (absolute, "." or "..", an empty component or a NUL).
// Every root operation takes its path from here.
std::optional<std::vector<std::string>> MappedComponents(const StorageRoot& root, const OperationRecord& record);
// The text split on '/', empty pieces kept.
std::vector<std::string> SplitComponents(std::string_view path);
// The components appended to the base, one '/' between each.
std::string JoinPath(const std::string& base, const std::vector<std::string>& components);

} // namespace Veltor::Yarv2

#pragma once

// One step of a content source's install description: copies or extracts
// files from the source into the installation. The content names an action
// by the key of its entry: everything from the first '@' on is dropped (so
// one node can hold several actions of a kind) and TypeNameSuffix follows,
// "CopyFiles@2" naming CopyFilesAction. Actions run on the installer's
// background task, touch no game state and report only through the
// caller's message callback and the install log channel.
//
// Actions never overwrite: a target that exists is skipped and logged.
// Every target path is recorded in the caller's installed-file list before
// a byte of it is written, so that the caller can remove what a failed run
// left; the target itself appears only complete (see InstallTargetFile).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentContext;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

class SourceInstallAction {
public:
    using MessageCallback = std::function<void(const std::string&)>;

    static constexpr std::string_view TypeNameSuffix = "Action";

    virtual ~SourceInstallAction() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SourceInstallAction>("SourceInstallAction");
        return info;
    }

    // `action` is the action entry's node: its value names the source file
    // or folder, its children the targets. `content` may be null (none of
    // the file actions reads it). The actions catch nothing: an error ends
    // the run, with the paths appended so far left in `installedFiles`, and
    // every stream the action opened closed.
    virtual void Run(const TextNode& action, const std::string& sourceRoot, ContentContext* content,
                     std::vector<std::string>& installedFiles, const MessageCallback& messages) = 0;

    // The type name an action entry's key names.
    static std::string TypeNameOf(std::string_view key);
};

} // namespace Veltor::Common

#include "Veltor.Mods.Common/Tooling/Commands/Files/ContentFileExtractCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace Veltor::Common {

namespace {

bool StaysInCurrentDirectory(const std::filesystem::path& path) {
    if (path.empty() || path.has_root_path()) return false;
    for (const std::filesystem::path& part : path)
        if (part == "..") return false;
    return true;
}

} // namespace

bool ContentFileExtractCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::AtLeastOne(arguments);
}

int ContentFileExtractCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    const ContentFileSystem* files = context.Content().FileSystem();
    if (files == nullptr) throw ObjectDisposedError("the content's file system");
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        const std::filesystem::path target(name);
        if (!StaysInCurrentDirectory(target))
            throw ArgumentError(fmt::format("'{}' would be written outside the current directory.", name), "arguments");
        std::unique_ptr<Stream> stream;
        if (!files->TryOpen(name, stream) || stream == nullptr)
            throw FileNotFoundError(fmt::format("The content has no file named {}", name));
        const std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
        WriteFileAtomically(target, bytes);
        context.WriteLine(fmt::format("{} extracted.", name));
    }
    return 0;
}

} // namespace Veltor::Common

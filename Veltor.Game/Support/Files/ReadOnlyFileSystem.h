#pragma once

// Files opened by name, for readers that do not care where the files live:
// the content file system, or a map that serves its own files first and
// the content's for the rest.

#include <memory>
#include <string_view>

namespace Veltor {

class Stream;

class ReadOnlyFileSystem {
public:
    virtual ~ReadOnlyFileSystem() = default;
    ReadOnlyFileSystem(const ReadOnlyFileSystem&) = delete;
    ReadOnlyFileSystem& operator=(const ReadOnlyFileSystem&) = delete;

    // FileNotFoundError when nothing serves the name.
    virtual std::unique_ptr<Stream> Open(std::string_view name) const = 0;
    virtual bool TryOpen(std::string_view name, std::unique_ptr<Stream>& stream) const = 0;
    virtual bool Exists(std::string_view name) const = 0;

protected:
    ReadOnlyFileSystem() = default;
};

} // namespace Veltor

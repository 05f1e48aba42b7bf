#pragma once

// A stream over a file of the operating system. Reads and writes go straight
// to the file descriptor (no buffering of our own); callers that read small
// values wrap it or read into a buffer.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <filesystem>

namespace Veltor {

enum class FileOpenMode {
    Read,      // existing file, read-only
    Create,    // create or truncate, write-only
    ReadWrite, // create when missing, read and write, keep the content
    Append,    // create when missing, write at the end
    CreateNew, // create, write-only; fails (EEXIST) when the name exists, even as a link
    // As CreateNew, with the file readable and writable by its owner alone
    // from the moment it exists (a later chmod would leave a window).
    CreatePrivate,
};

class FileStream : public Stream {
public:
    // FileNotFoundError when a file to read does not exist, IoError for any
    // other failure to open.
    FileStream(const std::filesystem::path& path, FileOpenMode mode);
    ~FileStream() override;

    bool CanRead() const override;
    bool CanSeek() const override { return fd_ >= 0; }
    bool CanWrite() const override;

    int64_t Length() const override;
    int64_t Position() const override;
    void SetPosition(int64_t position) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;

    using Stream::Read;
    using Stream::Write;
    int32_t Read(std::span<uint8_t> buffer) override;
    void Write(std::span<const uint8_t> buffer) override;
    void Flush() override;
    void Close() override;

    const std::filesystem::path& Path() const noexcept { return path_; }

private:
    void CheckOpen() const;
    [[noreturn]] void ThrowIo(const char* what) const;

    std::filesystem::path path_;
    FileOpenMode mode_;
    int fd_ = -1;
};

} // namespace Veltor

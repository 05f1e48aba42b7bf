#pragma once

// The open file behind one log channel: lines collect in a buffer of our own
// and reach the file when the buffer is full or on Flush. Write and flush are
// serialised, so the writer thread and the flush timer may use it at once.
//
// A failed write (a full disk, a removed device) never raises: the lines
// that did not reach the file are counted as lost and dropped, and the next
// write that succeeds first puts a line into the file telling how many were
// lost and why. Logging must go on whatever the disk does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Veltor {

class LogChannelFile {
public:
    // The buffer is written out once it holds this many bytes.
    static constexpr std::size_t BufferLimit = 64 * 1024;

    // Opens (creating when missing) the file at a path for this process
    // alone. Linux has no share modes, so an exclusive advisory lock stands
    // for one: the file is opened without truncating, locked without
    // waiting, and only then emptied, so that a log another process still
    // writes is never wiped. IoError when the file cannot be opened or the
    // lock is held elsewhere. A path that leads to something other than a
    // regular file (a device, a pipe) is used as it is, unlocked.
    static std::unique_ptr<LogChannelFile> Open(const std::string& path);

    // Takes over an open, writable descriptor (closed by the destructor).
    explicit LogChannelFile(int fd);
    ~LogChannelFile();
    LogChannelFile(const LogChannelFile&) = delete;
    LogChannelFile& operator=(const LogChannelFile&) = delete;

    // Appends "<stamp> <line>\n", or "<line>\n" when the stamp is empty.
    void WriteLine(std::string_view stamp, std::string_view line);
    // Hands everything buffered to the file.
    void Flush();

    // Lines lost to failed writes so far, reported in the file or not.
    int64_t LostLines() const;

    // Whether the console has been told this run that logs are lost (it is
    // told once per process); sets it and returns what it was, so that a
    // test that provokes the warning can put it back as it found it.
    static bool ExchangeConsoleToldOfLoss(bool told) noexcept;

private:
    void WriteOutLocked();

    mutable std::mutex mutex_;
    int fd_;
    std::string buffer_;
    // Lost since the last successful write, and why the last loss happened.
    int64_t unreportedLost_ = 0;
    std::string lastFailure_;
    int64_t totalLost_ = 0;
};

} // namespace Veltor

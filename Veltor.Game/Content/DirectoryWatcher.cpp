/*
 * Start opens inotify and an eventfd, watches the tree and launches the thread. Run blocks in poll
 * until one of the two is readable and passes each batch to HandleEvents, which turns records into
 * handler calls. An event carries just a watch descriptor and a bare name, so watches_ maps
 * descriptors to folder paths and must follow folders that appear, move or vanish. lock_ guards
 * that map and is released before a handler runs.
 */
#include "Veltor.Game/Content/DirectoryWatcher.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace Veltor {

namespace {

// The last two are flags, not events: IN_ONLYDIR refuses a path that is no directory, and
// IN_EXCL_UNLINK silences files already unlinked but still open. Writing and then closing one file
// can raise both IN_MODIFY and IN_CLOSE_WRITE, hence several Changed calls.
constexpr uint32_t WatchMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM |
                               IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

} // namespace

DirectoryWatcher::DirectoryWatcher(std::string path, Handlers handlers)
    : path_(std::move(path)), handlers_(std::move(handlers)) {
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
}

DirectoryWatcher::~DirectoryWatcher() { Dispose(); }

bool DirectoryWatcher::Start() {
    std::lock_guard guard(lock_);
    if (started_ || disposed_) throw InvalidOperationError(fmt::format("The watch of {} was started already.", path_));
    // Set before anything can fail, so a Start that returned false cannot be repeated; what it
    // opened is closed by Dispose.
    started_ = true;
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (inotify_ < 0 || wake_ < 0) {
        WriteLogLine(LogChannel, fmt::format("The folder {} cannot be watched: {}", path_, std::strerror(errno)));
        return false;
    }
    if (!AddTree(path_)) return false;
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    return true;
}

bool DirectoryWatcher::Watching() const {
    std::lock_guard guard(lock_);
    return rootWatch_ >= 0;
}

bool DirectoryWatcher::AddTree(const std::string& directory) {
    // The watch is added before the folder is listed, so a subfolder created during the walk is
    // still reported. Watching the same directory again yields the same descriptor, so its entry
    // is just rewritten.
    int watch = inotify_add_watch(inotify_, directory.c_str(), WatchMask);
    if (watch < 0) {
        if (directory == path_)
            WriteLogLine(LogChannel,
                         fmt::format("The folder {} cannot be watched: {}", directory, std::strerror(errno)));
        return false;
    }
    watches_[watch] = directory;
    if (directory == path_) rootWatch_ = watch;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        // Links to folders are skipped, which keeps the walk inside the tree and out of link
        // cycles. A subfolder that cannot be watched does not fail its parent.
        if (it->is_directory(kindError) && !it->is_symlink(kindError)) AddTree(it->path().string());
    }
    return true;
}

void DirectoryWatcher::Dispose() {
    {
        std::lock_guard guard(lock_);
        if (disposed_) return;
        disposed_ = true;
    }
    // lock_ is not held across the join, because the thread takes it in HandleEvents and the two
    // would wait for each other. The stop request alone does not interrupt poll; the write to
    // wake_ does. The descriptors are closed after the thread has ended.
    if (thread_.joinable()) {
        thread_.request_stop();
        uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(wake_, &one, sizeof one);
        thread_.join();
    }
    std::lock_guard guard(lock_);
    if (inotify_ >= 0) close(inotify_);
    if (wake_ >= 0) close(wake_);
    inotify_ = wake_ = rootWatch_ = -1;
    watches_.clear();
}

void DirectoryWatcher::Run(std::stop_token stop) {
    SetCurrentThreadName(ThreadName);
    alignas(inotify_event) char buffer[16 * 1024];
    while (!stop.stop_requested()) {
        pollfd fds[2] = {{inotify_, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            WriteLogLine(LogChannel, fmt::format("The watch of {} failed: {}", path_, std::strerror(errno)));
            return;
        }
        if (stop.stop_requested() || (fds[1].revents & POLLIN) != 0) return;
        ssize_t length = read(inotify_, buffer, sizeof buffer);
        if (length < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            WriteLogLine(LogChannel, fmt::format("The watch of {} failed: {}", path_, std::strerror(errno)));
            return;
        }
        HandleEvents(buffer, static_cast<std::size_t>(length));
    }
}

void DirectoryWatcher::Call(const std::function<void(const std::string&)>& handler, const std::string& path) {
    if (!handler) return;
    // An exception leaving the thread's function would terminate the process, so it is logged here
    // and the watch goes on.
    try {
        handler(path);
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, fmt::format("A change in {} was not handled: {}", path, error.what()));
    }
}

void DirectoryWatcher::HandleEvents(const char* buffer, std::size_t length) {
    struct PendingMove {
        uint32_t Cookie = 0;
        std::string Path;
        bool Directory = false;
    };
    // Holds the first half of a rename until its partner arrives. If another event comes first or
    // the batch ends, flushMove reports it as a deletion and drops the watches of a moved folder's
    // subtree, which would otherwise keep reporting under old paths.
    std::optional<PendingMove> movedFrom;
    auto flushMove = [&] {
        if (!movedFrom) return;
        if (movedFrom->Directory) {
            std::lock_guard guard(lock_);
            for (auto it = watches_.begin(); it != watches_.end();) {
                const std::string& p = it->second;
                // The added "/" limits the match to real descendants: moving "/m/a" takes "/m/a/x"
                // along but not "/m/ab".
                if (p == movedFrom->Path || p.starts_with(movedFrom->Path + "/")) {
                    inotify_rm_watch(inotify_, it->first);
                    it = watches_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        Call(handlers_.Deleted, movedFrom->Path);
        movedFrom.reset();
    };
    for (std::size_t offset = 0; offset + sizeof(inotify_event) <= length;) {
        inotify_event event;
        std::memcpy(&event, buffer + offset, sizeof event);
        std::string name;
        if (event.len > 0) {
            const char* text = buffer + offset + sizeof(inotify_event);
            // The name is padded with nulls up to event.len, so "a.txt" may come with a len of 16;
            // strnlen keeps its 5 characters, while the offset advances by the full len.
            name.assign(text, strnlen(text, event.len));
        }
        offset += sizeof(inotify_event) + event.len;
        // An overflow record belongs to no watch (its wd is -1), so it is handled before the
        // lookup.
        if ((event.mask & IN_Q_OVERFLOW) != 0) {
            WriteLogLine(LogChannel, fmt::format("The watch of {} lost changes: its queue overflowed.", path_));
            continue;
        }
        std::string directory;
        {
            std::lock_guard guard(lock_);
            auto it = watches_.find(event.wd);
            // Records still queued for a watch that flushMove has dropped end here, including its
            // IN_IGNORED.
            if (it == watches_.end()) continue;
            directory = it->second;
            if ((event.mask & IN_IGNORED) != 0) {
                watches_.erase(it);
                if (event.wd == rootWatch_) {
                    rootWatch_ = -1;
                    WriteLogLine(LogChannel, fmt::format("The folder {} is no longer watched: it is gone.", path_));
                }
                continue;
            }
        }
        // A subfolder's own deletion or move is also reported by its parent's watch, so just the
        // root needs action. Removing its watch raises IN_IGNORED, whose branch above clears
        // rootWatch_.
        if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) != 0) {
            if (event.wd == rootWatch_) {
                std::lock_guard guard(lock_);
                inotify_rm_watch(inotify_, event.wd);
            }
            continue;
        }
        std::string path = name.empty() ? directory : directory + "/" + name;
        bool isDirectory = (event.mask & IN_ISDIR) != 0;
        if ((event.mask & IN_MOVED_TO) != 0 && movedFrom && movedFrom->Cookie == event.cookie) {
            if (isDirectory) {
                std::lock_guard guard(lock_);
                // The watches follow the moved folder itself, so only their paths need changing:
                // with "/m/a" renamed to "/m/b", "/m/a/x" keeps its "/x" and becomes "/m/b/x".
                for (auto& [watch, p] : watches_) {
                    if (p == movedFrom->Path)
                        p = path;
                    else if (p.starts_with(movedFrom->Path + "/"))
                        p = path + p.substr(movedFrom->Path.size());
                }
            }
            std::string oldPath = std::move(movedFrom->Path);
            movedFrom.reset();
            if (handlers_.Renamed) {
                try {
                    handlers_.Renamed(path, oldPath);
                } catch (const std::exception& error) {
                    WriteLogLine(LogChannel, fmt::format("A change in {} was not handled: {}", path, error.what()));
                }
            }
            continue;
        }
        // An unpaired move is reported before this event, so the handlers see changes in the order
        // they arrived.
        flushMove();
        if ((event.mask & IN_MOVED_FROM) != 0) {
            movedFrom = PendingMove{event.cookie, path, isDirectory};
        } else if ((event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
            if (isDirectory) {
                std::lock_guard guard(lock_);
                AddTree(path);
            }
            Call(handlers_.Created, path);
        } else if ((event.mask & IN_DELETE) != 0) {
            Call(handlers_.Deleted, path);
        } else if ((event.mask & (IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB)) != 0) {
            Call(handlers_.Changed, path);
        }
    }
    // The other half of a rename comes in the same read; a lone half is a
    // move out of the tree.
    flushMove();
}

} // namespace Veltor

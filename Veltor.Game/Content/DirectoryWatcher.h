#pragma once

// Watches a directory and everything below it on a named thread of its own
// (inotify). inotify is not recursive: subdirectories get their own watches
// when the watch starts and as they appear. A rename within the tree comes
// as one Renamed call (the two halves are paired by their cookie); a move
// out of the tree is a deletion, a move into it a creation. The handlers
// run on the watcher's thread; an error they raise is logged. A directory
// that vanishes or cannot be watched logs one line and ends its own watch
// only.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace Veltor {

class DirectoryWatcher {
public:
    static constexpr std::string_view LogChannel = "debug";
    static constexpr std::string_view ThreadName = "Folder watcher";

    struct Handlers {
        std::function<void(const std::string& path)> Created;
        std::function<void(const std::string& path)> Deleted;
        std::function<void(const std::string& path)> Changed;
        std::function<void(const std::string& newPath, const std::string& oldPath)> Renamed;
    };

    // Nothing is watched before Start.
    DirectoryWatcher(std::string path, Handlers handlers);
    ~DirectoryWatcher();
    DirectoryWatcher(const DirectoryWatcher&) = delete;
    DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;

    const std::string& Path() const noexcept { return path_; }
    // Adds the watches and starts the thread; false (and one logged line)
    // when the directory cannot be watched. InvalidOperationError when it
    // was started or disposed before.
    bool Start();
    // Whether the watch of the directory itself still stands.
    bool Watching() const;
    // Stops and joins the thread and closes the watch; again does nothing.
    void Dispose();

private:
    void Run(std::stop_token stop);
    // Adds watches for the directory and its subdirectories; the caller
    // holds lock_. False when the directory itself cannot be watched.
    bool AddTree(const std::string& directory);
    void HandleEvents(const char* buffer, std::size_t length);
    void Call(const std::function<void(const std::string&)>& handler, const std::string& path);

    std::string path_;
    Handlers handlers_;
    mutable std::mutex lock_;
    int inotify_ = -1;
    int wake_ = -1;
    int rootWatch_ = -1;
    std::map<int, std::string> watches_;
    bool started_ = false;
    bool disposed_ = false;
    std::jthread thread_;
};

} // namespace Veltor

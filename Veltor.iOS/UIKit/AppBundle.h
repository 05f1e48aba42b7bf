#pragma once

// The application's bundle and its documents folder. On Linux the bundle's
// resource folder is the folder of the content the engine ships with, and
// the documents folder the user's data folder for the program (see
// UserFolders); the shell or a test sets both before the launch.

#include <string>

namespace Veltor::iOS {

class AppBundle {
public:
    static AppBundle& Main();

    // Empty when unknown.
    std::string ResourcePath;
    std::string ExecutablePath;
    std::string DocumentsDirectory;

    // The running program (/proc/self/exe), or empty.
    static std::string RunningExecutable();
};

} // namespace Veltor::iOS

/*
 * Keeps one process-wide bundle, built on first use with empty paths, and finds the running
 * program's own path.
 */
#include "Veltor.iOS/UIKit/AppBundle.h"

#include <filesystem>
#include <system_error>

namespace Veltor::iOS {

AppBundle& AppBundle::Main() {
    static AppBundle bundle;
    return bundle;
}

std::string AppBundle::RunningExecutable() {
    std::error_code error;
    // With the error argument a failed read yields an empty result instead of throwing.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

} // namespace Veltor::iOS

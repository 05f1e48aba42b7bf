#include "Veltor.iOS/UIKit/AppBundle.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Veltor::iOS {

AppBundle& AppBundle::Main() {
    static AppBundle bundle;
    return bundle;
}

std::string AppBundle::RunningExecutable() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string AppBundle::DefaultDocumentsDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return (std::filesystem::path(data) / "veltor" / "Documents").string();
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return (std::filesystem::path(home) / ".local" / "share" / "veltor" / "Documents").string();
}

} // namespace Veltor::iOS

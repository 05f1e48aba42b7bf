#pragma once

#include "TestSupport/Files/TempDirectory.h"

#include <filesystem>

namespace Veltor::Testing {

// Makes a fresh temporary directory the engine's support directory for the
// life of the object, so that code writing there (logs, breadcrumbs) stays
// inside the test's own folder. The platform paths are reset on both ends.
class TempSupportDirectory {
public:
    TempSupportDirectory();
    ~TempSupportDirectory();
    TempSupportDirectory(const TempSupportDirectory&) = delete;
    TempSupportDirectory& operator=(const TempSupportDirectory&) = delete;

    const std::filesystem::path& Path() const noexcept { return directory_.Path(); }
    // <support>/Logs, where the log channels and breadcrumbs go.
    std::filesystem::path Logs() const { return directory_.Path() / "Logs"; }

private:
    TempDirectory directory_;
};

} // namespace Veltor::Testing

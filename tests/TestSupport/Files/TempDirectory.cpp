/*
 * Wraps mkdtemp, which replaces the X characters in place and creates the directory; the
 * destructor removes the tree through the error_code overload, so filesystem failures there are
 * ignored.
 */
#include "TestSupport/Files/TempDirectory.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace Veltor::Testing {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltor-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace Veltor::Testing

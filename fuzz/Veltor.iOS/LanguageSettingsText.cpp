// Bytes as the user's settings file, read for the configured language of
// the set-up screens. Reading never fails: a file that is no data-tree text
// gives the default after a console line. The answer is "auto" or a
// lower-case tag of letters, digits and '-', whose resolution with any
// system language is a primary tag of two or three letters.

#include "Veltor.Game/DataTree/LanguageResolution.h"
#include "Veltor.iOS/Application/LanguageResolver.h"
#include "Veltor.iOS/UIKit/Console.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace Veltor;
using Fuzzing::Check;

bool IsTag(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, 4096);
    Fuzzing::PreferMemoryTempFolder();
    Fuzzing::SilenceLogs();
    iOS::Console::SetSinkForTesting([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Veltor::Testing::TempDirectory folder;
    const std::filesystem::path path = folder.Path() / "settings.yaml";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::string configured = iOS::LanguageResolver::ReadConfiguredLanguage(path.string());
    Check(IsTag(configured));
    const std::string resolved = ResolveLanguage(configured, "de-AT");
    Check(resolved.size() >= 2 && resolved.size() <= 3 && IsTag(resolved));
    return 0;
}

// Bytes as a command line: words split at zero bytes, read as Key=Value
// launch arguments, then resolved into the package to run (id, explicit
// folders, search folders) and the registration value. Resolving never
// raises; a package named by an existing folder becomes that folder's name;
// an id is never a path with separators unless it was given as one; the
// registration value loses at most its two surrounding quotes.

#include "Veltor.Game/Application/Launch/LaunchPackage.h"

#include "FuzzSupport.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words = {"veltor"};
    while (!rest.empty()) words.emplace_back(Fuzzing::TakePart(rest));
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    LaunchArguments arguments = LaunchArguments::FromCommandLine(static_cast<int>(argv.size()), argv.data());

    LaunchPackage package = LaunchPackage::Resolve(arguments, "Mod", "ContentRoot", "/nonexistent/mods");
    Check(package.ExplicitPaths.size() <= 1);
    if (package.ExplicitPaths.empty())
        Check(package.PackageId == arguments.GetValue("Mod", ""));
    else
        Check(package.PackageId.find('/') == std::string::npos);
    if (!arguments.Contains("ContentRoot")) Check(package.SearchPaths == std::vector<std::string>{"/nonexistent/mods"});
    for (const std::string& path : package.SearchPaths) Check(!path.empty() && path.find(',') == std::string::npos);

    std::string registration = arguments.GetValue("Registration", "");
    std::string stripped = StripRegistrationQuotes(registration);
    Check(stripped.size() == registration.size() || stripped.size() + 2 == registration.size());
    Check(registration.find(stripped) != std::string::npos);
    return 0;
}

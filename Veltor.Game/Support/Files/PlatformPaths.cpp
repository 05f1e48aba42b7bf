/*
 * Works out the platform and the engine's folders, translates between paths and directory tokens,
 * and describes the build and the operating system. The directories live in one process-wide state
 * behind a recursive lock. The first GetDirectory call runs SetUpDirectories, which also settles
 * the engine directory, and that in turn falls back on the binary directory. Overrides and package
 * roots therefore have to arrive before the first query that needs what they fix. Token expansion
 * and PortablePath go through the same getters, so they too can settle directories.
 */
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Files/PortablePath.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/FixedCommand.h"
#include "Veltor.Game/Support/Files/PackageRootsObserver.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace Veltor {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view SupportToken = "^SupportDir";
constexpr std::string_view EngineToken = "^EngineDir";
constexpr std::string_view BinaryToken = "^BinDir";

constexpr std::string_view ProductFolder = "Veltor";   // Windows and macOS
constexpr std::string_view UnixFolder = "veltor";      // under the XDG configuration folder
constexpr std::string_view HiddenFolder = ".veltor";   // in the home folder
constexpr std::string_view PortableFolder = "Support"; // in the engine directory
constexpr std::string_view UnixSystemDirectory = "/usr/share/veltor";
constexpr std::string_view SharedDataFolder = "/usr/share"; // machine-wide application data
constexpr std::string_view MacSystemDirectory = "/Library/Application Support/Veltor";
constexpr std::string_view DefaultOsReleaseFile = "/etc/os-release";

// The lock is recursive because the functions nest: GetDirectory holds it while SetUpDirectories
// calls EngineDirectory, BinaryDirectory and Variable, which each take it again. A plain mutex
// would deadlock there. The atomic members are read without the lock.
struct PlatformPathsState {
    std::recursive_mutex lock;
    std::atomic<bool> overridePresent{false};
    std::atomic<int32_t> overrideValue{0};
    std::string systemDirectory;
    std::string userDirectory;
    std::string olderUserDirectory;
    std::string supportDirectory;
    bool directoriesReady = false;
    std::string engineDirectoryPath;
    bool engineDirectoryReady = false;
    std::string binaryDirectory; // cached once found
    std::atomic<std::shared_ptr<PackageRootsObserver>> observer;
    std::optional<PlatformPaths::TestEnvironment> environment;
};

PlatformPathsState& TheState() {
    static PlatformPathsState state;
    return state;
}

// Adds '/' only when it is missing, so applying it twice changes nothing.
std::string WithSeparator(std::string path) {
    if (!path.ends_with('/')) path.push_back('/');
    return path;
}

// The result has no separator at its end: "/home/a" and ".config" give "/home/a/.config". Callers
// that hand out a directory add it with WithSeparator.
std::string Join(std::string_view directory, std::string_view name) {
    return WithSeparator(std::string(directory)) + std::string(name);
}

// With the error_code overload, a path that cannot be examined counts as no directory instead of
// throwing.
bool PlatformPathsIsDirectory(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

constexpr std::string_view SpacesAndTabs = " \t";
constexpr std::string_view WhiteSpace = " \t\r\n\v\f";

// The result is a view into the given text, so it must not outlive it. Text made up only of the
// given characters gives an empty view.
std::string_view Trim(std::string_view text, std::string_view characters) {
    std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

// An environment variable, from the test environment when one is installed.
// Empty values count as unset.
std::optional<std::string> Variable(std::string_view name) {
    PlatformPathsState& state = TheState();
    std::lock_guard guard(state.lock);
    if (state.environment) {
        auto it = state.environment->Variables.find(name);
        if (it == state.environment->Variables.end() || it->second.empty()) return std::nullopt;
        return it->second;
    }
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary
    // copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

bool HasTestEnvironment() {
    PlatformPathsState& state = TheState();
    std::lock_guard guard(state.lock);
    return state.environment.has_value();
}

// HOME wins over the user database. With a test environment installed the database is skipped, so
// a test without HOME gets the exception rather than the real user's folder.
std::string HomeDirectory() {
    if (std::optional<std::string> home = Variable("HOME")) return *home;
    if (!HasTestEnvironment()) {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        // The entry's strings point into the buffer. Returning pw_dir as a std::string copies it
        // before the buffer is freed.
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr && *found->pw_dir != '\0')
            return found->pw_dir;
    }
    throw InvalidOperationError("The home directory is unknown: HOME is not set and the user has no home entry.");
}

// $XDG_CONFIG_HOME, or ~/.config when it is unset, empty or relative (the
// XDG rules say to ignore relative values).
std::string ConfigurationDirectory() {
    std::optional<std::string> configured = Variable("XDG_CONFIG_HOME");
    if (configured && configured->starts_with('/')) return *configured;
    return Join(HomeDirectory(), ".config");
}

// Only a system name containing "Darwin" counts as MacOS. When uname fails, the answer is Unix.
PlatformKind DetectPlatform() {
#ifdef _WIN32
    return PlatformKind::Windows;
#else
    utsname name{};
    if (uname(&name) == 0 && std::string_view(name.sysname).find("Darwin") != std::string_view::npos)
        return PlatformKind::MacOS;
    return PlatformKind::Unix;
#endif
}

struct DataDirectories {
    std::string system;
    std::string user;
    std::string olderUser;
};

// With HOME=/home/a and no XDG_CONFIG_HOME, Unix gives /usr/share/veltor, /home/a/.config/veltor
// and /home/a/.veltor. Each case asks for the home directory, so an unknown home raises an error
// even when XDG_CONFIG_HOME is set. The paths still lack their closing '/'.
DataDirectories ComputeDataDirectories(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Windows: // the same folders as the Windows runtime gives on this system
        return {Join(SharedDataFolder, ProductFolder), Join(ConfigurationDirectory(), ProductFolder),
                Join(HomeDirectory(), ProductFolder)};
    case PlatformKind::MacOS: {
        std::string user = Join(HomeDirectory(), fmt::format("Library/Application Support/{}", ProductFolder));
        return {std::string(MacSystemDirectory), user, user};
    }
    case PlatformKind::Unix:
        return {std::string(UnixSystemDirectory), Join(ConfigurationDirectory(), UnixFolder),
                Join(HomeDirectory(), HiddenFolder)};
    // Reached for Mobile and for override values outside the enum. The user and older user
    // directories are then the same folder.
    default: {
        std::string user = Join(HomeDirectory(), HiddenFolder);
        return {std::string(UnixSystemDirectory), user, user};
    }
    }
}

// Settles the four data directories; the caller holds the lock. Nothing is
// stored when a step fails.
void SetUpDirectories(PlatformPathsState& state) {
    // Everything is built in local variables first, since finding the home directory or building a
    // string may throw. The members are assigned only at the end, with directoriesReady last.
    DataDirectories found = ComputeDataDirectories(PlatformPaths::CurrentPlatform());
    std::string system = WithSeparator(std::move(found.system));
    std::string user = WithSeparator(std::move(found.user));
    std::string olderUser = WithSeparator(std::move(found.olderUser));
    // Asking for the engine directory settles it as a side effect, so SetEngineDirectoryOverride
    // is refused from here on.
    std::string portable = WithSeparator(Join(PlatformPaths::EngineDirectory(), PortableFolder));
    std::string support;
    // The first existing folder wins. When none exists the user directory is chosen all the same,
    // and it is not created here.
    if (PlatformPathsIsDirectory(portable))
        support = portable;
    else if (PlatformPathsIsDirectory(user))
        support = user;
    else if (PlatformPathsIsDirectory(olderUser))
        support = olderUser;
    else
        support = user;
    state.systemDirectory = std::move(system);
    state.userDirectory = std::move(user);
    state.olderUserDirectory = std::move(olderUser);
    state.supportDirectory = std::move(support);
    state.directoriesReady = true;
}

// Brings a root to one spelling, because RegisterPackageRoots compares roots as text: "/opt/game"
// and "/opt/x/../game/" both become "/opt/game/". Symbolic links are not resolved, so two links to
// one folder remain different roots. A relative root is taken from the current directory.
std::string NormaliseRoot(std::string_view root, const char* argumentName) {
    // Tested before the path reaches the file system, whose C interface would end the path at the
    // NUL.
    if (root.find('\0') != std::string_view::npos)
        throw ArgumentError("The root path contains a NUL character.", argumentName);
    if (Trim(root, WhiteSpace).empty()) throw ArgumentError("The root path is empty or blank.", argumentName);
    std::string path = fs::absolute(fs::path(std::string(root))).lexically_normal().string();
    if (!PlatformPathsIsDirectory(path))
        throw DirectoryNotFoundError(fmt::format("The root directory '{}' does not exist.", path));
    return WithSeparator(std::move(path));
}

// The local shared_ptr keeps the observer alive for the length of the call, even if another thread
// replaces it meanwhile.
void Notify(void (PackageRootsObserver::*operation)(std::string_view, std::string_view), const std::string& engineRoot,
            const std::string& dataRoot) {
    // Read anew each time: the observer may be replaced meanwhile.
    if (std::shared_ptr<PackageRootsObserver> observer = TheState().observer.load())
        ((*observer).*operation)(engineRoot, dataRoot);
}

std::string RuntimeOsVersion() {
    utsname name{};
    if (uname(&name) != 0) return "Unknown operating system";
    return fmt::format("{} {}", name.sysname, name.release);
}

// Splits at '\n' and drops one '\r' before it, so "a\r\nb\n" gives "a" and "b" with no empty line
// at the end. The views point into the text, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// " (desktop session)" from the two variables a Linux desktop session sets.
std::string DesktopSuffix() {
    // The suffix begins with a space so that it can be appended directly: GNOME and wayland give "
    // (GNOME wayland)". With one variable set, that one stands alone.
    std::optional<std::string> desktop = Variable("XDG_CURRENT_DESKTOP");
    std::optional<std::string> session = Variable("XDG_SESSION_TYPE");
    if (desktop && session) return fmt::format(" ({} {})", *desktop, *session);
    if (desktop || session) return fmt::format(" ({})", desktop ? *desktop : *session);
    return " (no desktop session)";
}

// PRETTY_NAME of the os-release file, without the quotes the format allows.
std::optional<std::string> OsReleasePrettyName() {
    // Only the path is copied under the lock. The file is read after it is released, so slow
    // reading does not hold up directory queries.
    std::string path;
    {
        PlatformPathsState& state = TheState();
        std::lock_guard guard(state.lock);
        path = state.environment ? state.environment->OsReleaseFile : std::string(DefaultOsReleaseFile);
    }
    // A file that cannot be opened makes the first getline fail, and the function ends with
    // nullopt.
    std::ifstream file(path);
    constexpr std::string_view prefix = "PRETTY_NAME=";
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(prefix)) continue;
        std::string_view value = std::string_view(line).substr(prefix.size());
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        // Quotes are dropped only as a matching pair, and escapes inside them stay as written.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // The first PRETTY_NAME line decides. If it is empty, later lines are not tried.
        if (value.empty()) return std::nullopt;
        return std::string(value);
    }
    return std::nullopt;
}

// Starts sw_vers on each call and waits for it. A line such as "ProductVersion:  14.2" gives
// "14.2"; nullopt means the program did not start or printed no such line.
std::optional<std::string> MacProductVersion() {
    std::optional<std::string> output = RunFixedCommand({"/usr/bin/sw_vers"});
    if (!output) return std::nullopt;
    constexpr std::string_view prefix = "ProductVersion:";
    for (std::string_view line : Lines(*output)) {
        line = Trim(line, WhiteSpace);
        if (line.starts_with(prefix)) return std::string(Trim(line.substr(prefix.size()), WhiteSpace));
    }
    return std::nullopt;
}

} // namespace

std::string PlatformKindName(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Windows: return "Windows";
    case PlatformKind::MacOS: return "MacOS";
    case PlatformKind::Unix: return "Unix";
    case PlatformKind::Mobile: return "Mobile";
    }
    // Reached for values outside the enum, which a cast can produce: 9 gives "9".
    return std::to_string(static_cast<int32_t>(kind));
}

// Takes no lock. Detection runs at most once, and its result outlives ResetForTesting, which
// removes only the override.
PlatformKind PlatformPaths::CurrentPlatform() {
    PlatformPathsState& state = TheState();
    if (state.overridePresent.load()) return static_cast<PlatformKind>(state.overrideValue.load());
    static const PlatformKind detected = DetectPlatform();
    return detected;
}

void PlatformPaths::SetPlatformOverride(PlatformKind kind) {
    PlatformPathsState& state = TheState();
    // The value is stored before the flag, so a thread that sees the flag also sees a value. In
    // the other order it could read the initial 0, which is no platform. Data directories already
    // settled do not move when the platform changes.
    state.overrideValue.store(static_cast<int32_t>(kind));
    state.overridePresent.store(true);
}

std::string PlatformPaths::GetDirectory(int32_t kind) {
    PlatformPathsState& state = TheState();
    std::lock_guard guard(state.lock);
    // One query settles all four directories. If that throws, directoriesReady stays false and the
    // next call tries again.
    if (!state.directoriesReady) SetUpDirectories(state);
    switch (kind) {
    case SystemDirectoryKind: return state.systemDirectory;
    case UserDirectoryKind: return state.userDirectory;
    case OlderUserDirectoryKind: return state.olderUserDirectory;
    default: return state.supportDirectory;
    }
}

// Without an earlier override or registered root, the first call fixes the binary directory as the
// engine directory for good.
std::string PlatformPaths::EngineDirectory() {
    PlatformPathsState& state = TheState();
    std::lock_guard guard(state.lock);
    if (!state.engineDirectoryReady) {
        state.engineDirectoryPath = BinaryDirectory();
        state.engineDirectoryReady = true;
    }
    return state.engineDirectoryPath;
}

std::string PlatformPaths::BinaryDirectory() {
    PlatformPathsState& state = TheState();
    std::lock_guard guard(state.lock);
    // Tested before the cache, so a test sees its own folder, and that folder never enters the
    // cache.
    if (state.environment) return WithSeparator(state.environment->BinaryDirectory);
    if (state.binaryDirectory.empty()) {
        std::error_code error;
        fs::path program = fs::read_symlink("/proc/self/exe", error);
        // When the link cannot be read, the current directory stands in. It is cached like a real
        // result, so a later change of working directory does not affect it.
        fs::path folder = error ? fs::current_path() : program.parent_path();
        state.binaryDirectory = WithSeparator(folder.string());
    }
    return state.binaryDirectory;
}

// Also settles the other data directories and the engine directory through SetUpDirectories. An
// engine override therefore has to come before this call.
void PlatformPaths::SetSupportDirectoryOverride(std::string_view path) {
    PlatformPathsState& state = TheState();
    std::lock_guard guard(state.lock);
    if (state.directoriesReady)
        throw InvalidOperationError(
            fmt::format("The support directory is already settled as '{}' and can no longer be overridden.",
                        state.supportDirectory));
    std::string directory(path);
    if (!PlatformPathsIsDirectory(directory))
        throw DirectoryNotFoundError(fmt::format("The support directory '{}' does not exist.", directory));
    directory = WithSeparator(std::move(directory));
    // Has to run before the assignment below, because it stores a support directory of its own
    // choice. The path was checked earlier, so a bad one leaves nothing settled.
    SetUpDirectories(state);
    state.supportDirectory = std::move(directory);
}

void PlatformPaths::SetEngineDirectoryOverride(std::string_view path) {
    PlatformPathsState& state = TheState();
    std::lock_guard guard(state.lock);
    if (state.engineDirectoryReady)
        throw InvalidOperationError(
            fmt::format("The engine directory is already settled as '{}' and can no longer be overridden.",
                        state.engineDirectoryPath));
    std::string directory(path);
    // BinaryDirectory ends with '/', so plain joining works: "data" under "/opt/veltor/" becomes
    // "/opt/veltor/data".
    if (!directory.starts_with('/')) directory = BinaryDirectory() + directory;
    if (!PlatformPathsIsDirectory(directory))
        throw DirectoryNotFoundError(fmt::format("The engine directory '{}' does not exist.", directory));
    state.engineDirectoryPath = WithSeparator(std::move(directory));
    state.engineDirectoryReady = true;
}

// Both roots are normalised first, so a bad one throws before the observer hears of the call or
// any state changes.
void PlatformPaths::RegisterPackageRoots(std::string_view engineRoot, std::string_view dataRoot) {
    std::string engine = NormaliseRoot(engineRoot, "engineRoot");
    std::string data = NormaliseRoot(dataRoot, "dataRoot");
    // Sent before this function takes the lock, unlike the two later notifications.
    Notify(&PackageRootsObserver::OnRegistering, engine, data);
    PlatformPathsState& state = TheState();
    std::lock_guard guard(state.lock);
    // Both conflicts are checked before anything is stored, so a refused call leaves the settled
    // directories as they were. Comparing text is enough because each side ends with '/'.
    if (state.engineDirectoryReady && state.engineDirectoryPath != engine)
        throw InvalidOperationError(fmt::format("The engine directory is already settled as '{}', not '{}'.",
                                                state.engineDirectoryPath, engine));
    if (state.directoriesReady && state.supportDirectory != data)
        throw InvalidOperationError(
            fmt::format("The support directory is already settled as '{}', not '{}'.", state.supportDirectory, data));
    if (!state.engineDirectoryReady) {
        state.engineDirectoryPath = engine;
        state.engineDirectoryReady = true;
    }
    // Sent even when the engine directory was settled before, so repeating the call with the same
    // roots notifies again.
    Notify(&PackageRootsObserver::OnEngineDirectorySettled, engine, data);
    // The data root serves as all four directories. The search for a portable or existing user
    // folder in SetUpDirectories is not run.
    if (!state.directoriesReady) {
        state.systemDirectory = data;
        state.olderUserDirectory = data;
        state.userDirectory = data;
        state.supportDirectory = data;
        state.directoriesReady = true;
    }
    Notify(&PackageRootsObserver::OnDataDirectoriesSettled, engine, data);
}

// A null pointer removes the observer. A notification already running finishes with the old one.
void PlatformPaths::SetPackageRootsObserver(std::shared_ptr<PackageRootsObserver> observer) {
    TheState().observer.store(std::move(observer));
}

// The cached binary directory is kept: it is filled only from the real process and is not
// consulted while an environment is installed.
void PlatformPaths::ResetForTesting(std::optional<TestEnvironment> environment) {
    PlatformPathsState& state = TheState();
    std::lock_guard guard(state.lock);
    state.overridePresent.store(false);
    state.overrideValue.store(0);
    state.systemDirectory.clear();
    state.userDirectory.clear();
    state.olderUserDirectory.clear();
    state.supportDirectory.clear();
    state.directoriesReady = false;
    state.engineDirectoryPath.clear();
    state.engineDirectoryReady = false;
    state.observer.store(nullptr);
    state.environment = std::move(environment);
}

namespace {

// Holds the getter rather than a path, so the directory is looked up at each use and reflects
// overrides made before it was settled.
struct DirectoryToken {
    std::string_view token;
    std::string (*directory)();
};

// The support directory comes first: it lies inside the engine's in a
// portable install.
constexpr DirectoryToken DirectoryTokens[] = {
    {SupportToken, &PlatformPaths::DefaultSupportDirectory},
    {EngineToken, &PlatformPaths::EngineDirectory},
    {BinaryToken, &PlatformPaths::BinaryDirectory},
};

} // namespace

std::string ResolveDirectoryTokens(std::string_view path) {
    std::string_view text = Trim(path, SpacesAndTabs);
    for (const DirectoryToken& t : DirectoryTokens) {
        if (text == t.token) return t.directory();
        // The token must be a whole first component: "^EngineDir/maps" matches, "^EngineDirX" does
        // not. The '/' after it is skipped because the directory already ends with one, giving
        // "/opt/veltor/maps" for an engine in "/opt/veltor/".
        if (text.size() > t.token.size() && text.starts_with(t.token) && text[t.token.size()] == '/')
            return t.directory() + std::string(text.substr(t.token.size() + 1));
    }
    return std::string(text);
}

// With support in "/opt/veltor/Support/", the path "/opt/veltor/Support/maps/a" becomes
// "^SupportDir/maps/a"; trying the engine first would give "^EngineDir/Support/maps/a". The
// comparison is plain text, so a directory written without its closing '/' does not match itself
// and comes back unchanged, as does a relative path.
std::string PortablePath(std::string_view path) {
    for (const DirectoryToken& t : DirectoryTokens) {
        const std::string directory = t.directory();
        if (!directory.empty() && path.starts_with(directory))
            return std::string(t.token) + "/" + std::string(path.substr(directory.size()));
    }
    return std::string(path);
}

// Clang is tested before GCC because it defines __GNUC__ as well. The library is tested
// separately, since Clang can build with either libstdc++ or libc++.
std::string DescribeRuntimeEnvironment() {
#if defined(__clang__)
    std::string compiler = fmt::format("Clang {}.{}.{}", __clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
    std::string compiler = fmt::format("GCC {}.{}.{}", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#else
    std::string compiler = "an unknown compiler";
#endif
#if defined(__GLIBCXX__)
    std::string library = fmt::format("libstdc++ {} ({})", _GLIBCXX_RELEASE, __GLIBCXX__);
#elif defined(_LIBCPP_VERSION)
    std::string library = fmt::format("libc++ {}", _LIBCPP_VERSION);
#else
    std::string library = "an unknown standard library";
#endif
    return fmt::format("C++ {} built by {} with {}", __cplusplus, compiler, library);
}

// The branch follows CurrentPlatform, so a platform override changes what is described, not only
// where folders are.
std::string DescribeOperatingSystem() {
    switch (PlatformPaths::CurrentPlatform()) {
    case PlatformKind::Unix: {
        std::string suffix = DesktopSuffix();
        // The desktop suffix goes only with the distribution's name. Without that name, the plain
        // kernel name and release are returned.
        if (std::optional<std::string> name = OsReleasePrettyName()) return *name + suffix;
        return RuntimeOsVersion();
    }
    case PlatformKind::MacOS:
        if (std::optional<std::string> version = MacProductVersion()) return *version;
        return RuntimeOsVersion();
    default: return RuntimeOsVersion();
    }
}

} // namespace Veltor

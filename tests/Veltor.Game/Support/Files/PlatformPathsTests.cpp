/*
 * Checks where the program looks for its user, support, engine and package folders, and the
 * helpers built on them: directory tokens, numbered log paths and the system description.
 * PlatformPaths keeps its state for the whole process, so the fixture resets it around each test
 * and points it at a temporary folder. Order matters throughout: a directory query settles the
 * directories, and after it overrides are refused and package roots must agree with what was
 * settled. Tests that need a second start therefore call Reset in between.
 */
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/NumberedSupportPaths.h"
#include "Veltor.Game/Support/Files/PortablePath.h"
#include "Veltor.Game/Support/Files/PackageRootsObserver.h"

#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/utsname.h>

namespace Veltor {
namespace PlatformPathsTests {

namespace fs = std::filesystem;

// Every test runs against directories under its own temporary folder: the
// home, the program's folder and the release file are all fixed here.
class PlatformPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Home());
        fs::create_directories(Bin());
        Reset({});
    }
    // The state is static and would otherwise carry this test's folders into the next one.
    void TearDown() override { PlatformPaths::ResetForTesting(); }

    // Starts PlatformPaths over with the given variables and nothing from the real environment.
    // HOME is filled in unless the caller sets it. The platform goes back to Unix each time, so a
    // test of another kind must set its override after this call. Folders on disk stay.
    void Reset(std::map<std::string, std::string, std::less<>> variables) {
        if (!variables.contains("HOME")) variables["HOME"] = Home();
        PlatformPaths::ResetForTesting(
            PlatformPaths::TestEnvironment{std::move(variables), Bin(), (temp_ / "os-release").string()});
        PlatformPaths::SetPlatformOverride(PlatformKind::Unix);
    }

    std::string Home() const { return (temp_ / "home").string(); }
    std::string Bin() const { return (temp_ / "bin").string(); }
    // The directories are returned with a closing separator, so the expected values have one too.
    std::string Dir(const std::string& relative) const { return (temp_ / relative).string() + "/"; }
    std::string MakeDir(const std::string& relative) const {
        fs::create_directories(temp_ / relative);
        return Dir(relative);
    }

    Testing::TempDirectory temp_;
};

TEST_F(PlatformPathsTest, UnixDirectoriesFollowTheXdgRules) {
    struct Case {
        const char* xdg; // nullptr: unset
        std::string expectedUser;
    };
    // An unset, empty or relative variable is passed over in favour of .config under the home
    // folder. Just the absolute path in the last case is followed.
    const std::vector<Case> cases = {
        {nullptr, Dir("home/.config/veltor")},
        {"", Dir("home/.config/veltor")},
        {"relative/config", Dir("home/.config/veltor")},
        {"XDG", Dir("xdg/veltor")}, // replaced by the absolute folder below
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string, std::less<>> variables;
        if (c.xdg != nullptr)
            variables["XDG_CONFIG_HOME"] = std::string(c.xdg) == "XDG" ? (temp_ / "xdg").string() : c.xdg;
        Reset(std::move(variables));
        EXPECT_EQ(PlatformPaths::GetDirectory(1), c.expectedUser) << (c.xdg ? c.xdg : "unset");
        EXPECT_EQ(PlatformPaths::GetDirectory(2), Dir("home/.veltor"));
        EXPECT_EQ(PlatformPaths::GetDirectory(0), "/usr/share/veltor/");
        // Nothing exists yet, so the support directory is the user directory.
        EXPECT_EQ(PlatformPaths::DefaultSupportDirectory(), c.expectedUser);
        // A number that names no directory does not throw; it gives a usable folder.
        EXPECT_EQ(PlatformPaths::GetDirectory(-1), c.expectedUser);
        EXPECT_EQ(PlatformPaths::GetDirectory(7), c.expectedUser);
    }
}

// The folders are made from the least to the most preferred and none is removed, so each new one
// must win over those already there: home/.veltor, then the user directory, then Support beside
// the program.
TEST_F(PlatformPathsTest, SupportDirectoryIsTheFirstThatExists) {
    MakeDir("home/.veltor");
    EXPECT_EQ(PlatformPaths::DefaultSupportDirectory(), Dir("home/.veltor"));

    // The first query settled the answer, so a folder made later counts only after a reset.
    Reset({});
    MakeDir("home/.config/veltor");
    EXPECT_EQ(PlatformPaths::DefaultSupportDirectory(), Dir("home/.config/veltor"));

    Reset({});
    MakeDir("bin/Support");
    EXPECT_EQ(PlatformPaths::DefaultSupportDirectory(), Dir("bin/Support"));
}

TEST_F(PlatformPathsTest, OtherPlatformKindsHaveTheirOwnLayout) {
    PlatformPaths::SetPlatformOverride(PlatformKind::Mobile);
    EXPECT_TRUE(PlatformPaths::IsPlatformKind4());
    EXPECT_EQ(PlatformPaths::CurrentPlatform(), PlatformKind::Mobile);
    // The XDG folder plays no part for this kind: the two numbers share one folder.
    EXPECT_EQ(PlatformPaths::GetDirectory(1), Dir("home/.veltor"));
    EXPECT_EQ(PlatformPaths::GetDirectory(2), Dir("home/.veltor"));
    EXPECT_EQ(PlatformPaths::GetDirectory(0), "/usr/share/veltor/");

    Reset({});
    PlatformPaths::SetPlatformOverride(PlatformKind::MacOS);
    EXPECT_FALSE(PlatformPaths::IsPlatformKind4());
    EXPECT_EQ(PlatformPaths::GetDirectory(1), Dir("home/Library/Application Support/Veltor"));
    EXPECT_EQ(PlatformPaths::GetDirectory(2), Dir("home/Library/Application Support/Veltor"));
    EXPECT_EQ(PlatformPaths::GetDirectory(0), "/Library/Application Support/Veltor/");

    EXPECT_EQ(PlatformKindName(PlatformKind::Unix), "Unix");
    // A value outside the enumeration is shown as its number.
    EXPECT_EQ(PlatformKindName(static_cast<PlatformKind>(9)), "9");
}

TEST_F(PlatformPathsTest, SupportDirectoryOverride) {
    // A refused override settles nothing, so the valid one below is still accepted.
    EXPECT_THROW(PlatformPaths::SetSupportDirectoryOverride(Dir("missing")), DirectoryNotFoundError);
    std::string support = MakeDir("support");
    support.pop_back(); // the separator is added
    PlatformPaths::SetSupportDirectoryOverride(support);
    EXPECT_EQ(PlatformPaths::DefaultSupportDirectory(), support + "/");
    // The override moves the support directory alone; the user directory keeps its usual place.
    EXPECT_EQ(PlatformPaths::GetDirectory(1), Dir("home/.config/veltor"));
    EXPECT_THROW(PlatformPaths::SetSupportDirectoryOverride(support), InvalidOperationError);

    Reset({});
    // Even a query for a directory the override does not touch closes the door to it.
    PlatformPaths::GetDirectory(0);
    EXPECT_THROW(PlatformPaths::SetSupportDirectoryOverride(support), InvalidOperationError);
}

TEST_F(PlatformPathsTest, EngineDirectoryOverride) {
    MakeDir("bin/engine");
    EXPECT_THROW(PlatformPaths::SetEngineDirectoryOverride("missing"), DirectoryNotFoundError);
    PlatformPaths::SetEngineDirectoryOverride("engine"); // relative to the program's folder
    EXPECT_EQ(PlatformPaths::EngineDirectory(), Dir("bin/engine"));
    // The engine directory has been set and read by now, so a second choice is refused although
    // the folder exists.
    EXPECT_THROW(PlatformPaths::SetEngineDirectoryOverride(Dir("bin")), InvalidOperationError);

    Reset({});
    EXPECT_EQ(PlatformPaths::BinaryDirectory(), Dir("bin"));
    // Without an override the engine directory is the program's own folder, and reading it settles
    // that.
    EXPECT_EQ(PlatformPaths::EngineDirectory(), Dir("bin"));
    EXPECT_THROW(PlatformPaths::SetEngineDirectoryOverride(Dir("bin/engine")), InvalidOperationError);

    Reset({});
    PlatformPaths::SetEngineDirectoryOverride(Dir("bin/engine"));
    EXPECT_EQ(PlatformPaths::EngineDirectory(), Dir("bin/engine"));
}

// Writes down each callback with its arguments. The two settled callbacks also ask PlatformPaths
// for the directory just settled, which shows that it already gives the new root at that moment.
class RecordingObserver final : public PackageRootsObserver {
public:
    void OnRegistering(std::string_view engine, std::string_view data) override { Record("registering", engine, data); }
    void OnEngineDirectorySettled(std::string_view engine, std::string_view data) override {
        // Runs under the directory lock, which is re-entrant.
        Record("engine " + PlatformPaths::EngineDirectory(), engine, data);
    }
    void OnDataDirectoriesSettled(std::string_view engine, std::string_view data) override {
        Record("data " + PlatformPaths::DefaultSupportDirectory(), engine, data);
    }
    std::vector<std::string> calls;

private:
    void Record(const std::string& what, std::string_view engine, std::string_view data) {
        calls.push_back(what + " | " + std::string(engine) + " | " + std::string(data));
    }
};

TEST_F(PlatformPathsTest, PackageRootsFixEveryDirectory) {
    std::string engine = MakeDir("engine");
    std::string data = MakeDir("data");
    auto observer = std::make_shared<RecordingObserver>();
    PlatformPaths::SetPackageRootsObserver(observer);
    // The detour through ".." and the missing closing separators must be gone in what the observer
    // and the queries see.
    PlatformPaths::RegisterPackageRoots((temp_ / "engine" / ".." / "engine").string(), (temp_ / "data").string());
    // The order is part of the check: first the announcement, then the engine directory, then the
    // data directories.
    EXPECT_EQ(observer->calls, (std::vector<std::string>{"registering | " + engine + " | " + data,
                                                         "engine " + engine + " | " + engine + " | " + data,
                                                         "data " + data + " | " + engine + " | " + data}));
    EXPECT_EQ(PlatformPaths::EngineDirectory(), engine);
    // With package roots, every kind gives the data root, the system directory included.
    for (int32_t kind : {0, 1, 2, 3}) EXPECT_EQ(PlatformPaths::GetDirectory(kind), data);

    // The same roots again are fine; others contradict what is settled.
    EXPECT_NO_THROW(PlatformPaths::RegisterPackageRoots(engine, data));
    std::string other = MakeDir("other");
    EXPECT_THROW(PlatformPaths::RegisterPackageRoots(other, data), InvalidOperationError);
    EXPECT_THROW(PlatformPaths::RegisterPackageRoots(engine, other), InvalidOperationError);
    EXPECT_EQ(PlatformPaths::EngineDirectory(), engine);
}

TEST_F(PlatformPathsTest, PackageRootsAfterADirectoryQuery) {
    std::string engine = MakeDir("engine");
    std::string data = MakeDir("data");
    PlatformPaths::DefaultSupportDirectory();
    // The engine root agrees with what the query settled, so it is the data root that is refused.
    EXPECT_THROW(PlatformPaths::RegisterPackageRoots(Dir("bin"), data), InvalidOperationError);
    EXPECT_EQ(PlatformPaths::GetDirectory(0), "/usr/share/veltor/"); // unchanged by the failed call

    // The set-up settled the engine directory too (to look for a portable
    // support folder), so the roots must agree with both.
    Reset({});
    // Once this folder exists it is both the user and the support directory, so a data root equal
    // to it contradicts neither.
    std::string user = MakeDir("home/.config/veltor");
    PlatformPaths::GetDirectory(1);
    EXPECT_THROW(PlatformPaths::RegisterPackageRoots(engine, user), InvalidOperationError);
    EXPECT_NO_THROW(PlatformPaths::RegisterPackageRoots(Dir("bin"), user));
    // Roots registered after a query are compared but not applied, unlike roots registered first,
    // which replace every kind.
    EXPECT_EQ(PlatformPaths::GetDirectory(2), Dir("home/.veltor")); // kept from the set-up
}

TEST_F(PlatformPathsTest, BadPackageRoots) {
    std::string data = MakeDir("data");
    struct Case {
        std::string engineRoot;
        const char* parameter; // nullptr: a missing directory
    };
    // The third case passes the length 6 so that the zero byte and the "x" after it are part of
    // the string; without it the text would end at "/tmp".
    const std::vector<Case> cases = {
        {"", "engineRoot"},
        {" \t ", "engineRoot"},
        {std::string("/tmp\0x", 6), "engineRoot"},
        {Dir("missing"), nullptr},
    };
    for (const Case& c : cases) {
        if (c.parameter != nullptr) {
            try {
                PlatformPaths::RegisterPackageRoots(c.engineRoot, data);
                ADD_FAILURE() << "expected ArgumentError for '" << c.engineRoot << "'";
            } catch (const ArgumentError& error) {
                EXPECT_EQ(error.ParamName(), c.parameter);
            }
        } else {
            EXPECT_THROW(PlatformPaths::RegisterPackageRoots(c.engineRoot, data), DirectoryNotFoundError);
        }
    }
    try {
        // The engine root is a valid folder here, so the error has to come from the data root.
        PlatformPaths::RegisterPackageRoots(data, "");
        ADD_FAILURE() << "expected ArgumentError";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "dataRoot");
    }
    // None of the failures settled anything.
    EXPECT_NO_THROW(PlatformPaths::SetSupportDirectoryOverride(data));
}

TEST_F(PlatformPathsTest, DirectoryTokens) {
    std::string support = MakeDir("home/.config/veltor");
    MakeDir("bin/engine");
    PlatformPaths::SetEngineDirectoryOverride("engine");
    const std::string engine = Dir("bin/engine");
    const std::string bin = Dir("bin");
    struct Case {
        std::string path;
        std::string expected;
    };
    // A token counts at the start of the trimmed path, and when the path ends there or goes on
    // with a slash. So "^SupportDirX", the backslash form and a token in the middle stay as they
    // are. The directory brings its own separator, and the slash after the token is not doubled.
    const std::vector<Case> cases = {
        {"^SupportDir", support},
        {" \t^SupportDir \t", support},
        {"^EngineDir", engine},
        {"^BinDir", bin},
        {"^SupportDir/Logs/a.log", support + "Logs/a.log"},
        {"  ^EngineDir/glsl/", engine + "glsl/"},
        {"^BinDir/x", bin + "x"},
        {"^SupportDirX", "^SupportDirX"},
        {"^SupportDir\\x", "^SupportDir\\x"},
        {"maps/^SupportDir/x", "maps/^SupportDir/x"},
        {" plain path\t", "plain path"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveDirectoryTokens(c.path), c.expected) << c.path;

    // Made portable, a path inside a directory comes back through its token.
    const std::vector<Case> portable = {
        {support + "maps/a", "^SupportDir/maps/a"},
        {engine + "content/x", "^EngineDir/content/x"},
        {bin + "tool", "^BinDir/tool"},
        {"/elsewhere/maps/a", "/elsewhere/maps/a"},
        {"sample|maps/duel", "sample|maps/duel"},
    };
    for (const Case& c : portable) {
        EXPECT_EQ(PortablePath(c.path), c.expected) << c.path;
        // Going there and back must give the same path, for those without a token too.
        EXPECT_EQ(ResolveDirectoryTokens(PortablePath(c.path)), c.path) << c.path;
    }
}

TEST_F(PlatformPathsTest, NumberedSupportPathsWalk) {
    std::string folder = PlatformPaths::DefaultSupportDirectory() + "Logs";
    NumberedSupportPaths paths("debug.log");
    EXPECT_FALSE(fs::exists(folder)); // making the sequence creates nothing

    std::vector<std::string> walked;
    // Starting the walk is what creates the Logs folder.
    auto it = paths.begin();
    EXPECT_TRUE(fs::is_directory(folder));
    walked.push_back(*it);
    // The bare name comes first, then the suffixes 1 to 127, which makes 128 paths.
    for (int i = 1; i <= 127; ++i) walked.push_back(*++it);
    ASSERT_EQ(walked.size(), 128u);
    EXPECT_EQ(walked[0], folder + "/debug.log");
    EXPECT_EQ(walked[1], folder + "/debug.log.1");
    EXPECT_EQ(walked[127], folder + "/debug.log.127");
    try {
        // The step after suffix 127 throws instead of reaching an end, and the message names the
        // file.
        ++it;
        FAIL() << "expected InvalidOperationError";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("debug.log"), std::string::npos);
    }
    // A new walk starts from the bare name again.
    for (const std::string& path : paths) {
        EXPECT_EQ(path, folder + "/debug.log");
        // Needed here: going on would run into the error above.
        break;
    }
}

TEST_F(PlatformPathsTest, OperatingSystemDescription) {
    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    // The expected fallback, built from the running kernel's name and release.
    const std::string kernel = std::string(name.sysname) + " " + name.release;
    struct Case {
        const char* release; // content of the release file; nullptr: no file
        std::map<std::string, std::string, std::less<>> variables;
        std::string expected;
    };
    // Double quotes, single quotes and no quotes are all read. The desktop and session type follow
    // in brackets, or a note that there is none. With an empty or missing PRETTY_NAME, or no file,
    // the kernel text stands alone without that note.
    const std::vector<Case> cases = {
        {"NAME=x\nPRETTY_NAME=\"Test OS 1 (alpha)\"\n",
         {{"XDG_CURRENT_DESKTOP", "GNOME"}, {"XDG_SESSION_TYPE", "wayland"}},
         "Test OS 1 (alpha) (GNOME wayland)"},
        {"PRETTY_NAME='Test OS'\n", {{"XDG_SESSION_TYPE", "x11"}}, "Test OS (x11)"},
        {"PRETTY_NAME=Unquoted\n", {}, "Unquoted (no desktop session)"},
        {"PRETTY_NAME=\n", {}, kernel},
        {"NAME=x\n", {}, kernel},
        {nullptr, {}, kernel},
    };
    for (const Case& c : cases) {
        // Removes the file of the case before, so that the case without a file really finds none.
        fs::remove(temp_ / "os-release");
        if (c.release != nullptr) std::ofstream(temp_ / "os-release") << c.release;
        Reset(c.variables);
        EXPECT_EQ(DescribeOperatingSystem(), c.expected) << (c.release ? c.release : "no file");
    }
    // Without its version tool the macOS form falls back to the kernel's.
    if (!fs::exists("/usr/bin/sw_vers")) {
        PlatformPaths::SetPlatformOverride(PlatformKind::MacOS);
        EXPECT_EQ(DescribeOperatingSystem(), kernel);
    }
    EXPECT_NE(DescribeRuntimeEnvironment().find("C++"), std::string::npos);
}

} // namespace PlatformPathsTests
} // namespace Veltor

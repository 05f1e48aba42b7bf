/*
 * Tests how the launch language is chosen and how a gate lets running calls finish before it
 * disposes its resource. The language tests write a settings file or override the preferred
 * languages and compare the result. The gate tests plug GateProtocol into DrainingCallGate; its
 * steps return different words, so a result tells which step answered. Latches hold one call
 * inside the handler while other threads dispose.
 */
#include "AppLayerFixture.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.iOS/Application/DrainingCallGate.h"
#include "Veltor.iOS/Application/LanguageResolver.h"

#include <atomic>
#include <latch>

namespace Veltor::iOS {
namespace LanguageAndGateTests {

class LanguageResolverTest : public Testing::AppLayerTest {
protected:
    // The file name is fixed, so a later call replaces the earlier text.
    std::string Settings(const std::string& text) {
        const auto path = temp_.Path() / "settings.yaml";
        WriteFile(path, text);
        return path.string();
    }
};

// Separates a setting that is merely absent, which gives auto silently, from a file that is not
// accepted, which gives auto and a console line: a key indented too deep or a second Game section.
// A value that is found is normalised, as de_DE becomes de-de.
TEST_F(LanguageResolverTest, SettingsFileCases) {
    struct Case {
        std::optional<std::string> text;
        std::string configured;
        bool line;
    } cases[] = {
        {std::nullopt, "auto", false},
        {"Game:\n\tLanguage: de_DE\n", "de-de", false},
        {"Graphics:\n\tMode: 0\n", "auto", false},
        {"Game:\n\tMod: sample\n", "auto", false},
        {"Game:\n\t\t\tLanguage: de\n", "auto", true},
        {"Game:\n\tLanguage: de\nGame:\n\tLanguage: fr\n", "auto", true},
    };
    for (const Case& c : cases) {
        // Removed for each case, so that one without text meets a missing file. Removing an absent
        // file is no error.
        std::filesystem::remove(temp_.Path() / "settings.yaml");
        const std::string path = c.text ? Settings(*c.text) : (temp_.Path() / "settings.yaml").string();
        // Lines of earlier cases stay in the list, so only its growth tells whether this case
        // logged.
        const std::size_t before = Lines().size();
        EXPECT_EQ(LanguageResolver::ReadConfiguredLanguage(path), c.configured)
            << path << " " << c.text.value_or("none");
        EXPECT_EQ(Lines().size() > before, c.line) << c.text.value_or("none");
    }
}

TEST_F(LanguageResolverTest, SystemLanguageAndResolution) {
    // The second entry shows that the search does not move on to de-DE when the first is empty.
    PreferredLanguages::SetOverrideForTesting(std::vector<std::string>{"", "de-DE"});
    EXPECT_EQ(LanguageResolver::SystemLanguage(), "en") << "an empty first entry gives the default";
    PreferredLanguages::SetOverrideForTesting(std::vector<std::string>{"de-AT", "en"});
    // The file does not exist, so the system language decides and de-AT is cut down to de. In the
    // last check below the file names fr, which wins over the system language.
    LanguageChoice choice = LanguageResolver::Resolve((temp_.Path() / "none.yaml").string());
    EXPECT_EQ(choice.Configured, "auto");
    EXPECT_EQ(choice.System, "de-AT");
    EXPECT_EQ(choice.Resolved, "de");
    EXPECT_EQ(LanguageResolver::Resolve(Settings("Game:\n\tLanguage: fr\n")).Resolved, "fr");
}

TEST(PreferredLanguagesTest, EnvironmentOrder) {
    // Answers lookups from a map, so the real environment has no effect. A name that is not in the
    // map counts as unset, which differs from set but empty.
    auto from = [](std::map<std::string, std::string> env) {
        return PreferredLanguages::FromEnvironment([env](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        });
    };
    // LANGUAGE is split at the colon and comes first, then LANG follows without its encoding:
    // en_US.UTF-8 becomes en-US.
    EXPECT_EQ(from({{"LANGUAGE", "de_AT:fr"}, {"LANG", "en_US.UTF-8"}}),
              (std::vector<std::string>{"de-AT", "fr", "en-US"}));
    // LC_ALL hides LANG even when its own value, C, names no language, so the list is empty and
    // not pt-BR.
    EXPECT_EQ(from({{"LC_ALL", "C"}, {"LANG", "pt_BR.UTF-8"}}), std::vector<std::string>{});
    EXPECT_EQ(from({{"LANG", "pt_BR.UTF-8@x"}}), std::vector<std::string>{"pt-BR"});
    EXPECT_EQ(from({}), std::vector<std::string>{});
}

// A gate over a counted resource; the handler's call may block on a latch.
struct GateProtocol {
    // Counts a disposal before it may throw, so a failed one counts too. The latches belong to the
    // test, and a null one is passed over.
    struct Resource {
        std::atomic<int> disposed{0};
        std::atomic<bool> failDispose{false};
        std::latch* entered = nullptr;
        std::latch* release = nullptr;
        void Dispose() {
            ++disposed;
            if (failDispose) throw IoError("dispose failed");
        }
    };
    struct Request {
        // The first number picks the path: negative is not applicable, 0 is handled, 1 is settled
        // by the pre-check and 2 makes the handler throw.
        int64_t a = 0, b = 0, c = 0;
    };
    struct Subject {};
    struct Context {};
    using Option = int;
    using Result = std::string;
    struct Handler {
        std::shared_ptr<Resource> resource;
        explicit Handler(std::shared_ptr<Resource> r) : resource(std::move(r)) {}
        std::shared_future<Result> CallAsync(const Request& request, const Subject*, const Context*) {
            // Thrown by the call itself and not stored in the future, so the gate has to catch it
            // around CallAsync.
            if (request.a == 2) throw InvalidOperationError("handler failed");
            // b = 1: a probe that passes the latches by.
            if (resource->entered && request.b != 1) resource->entered->count_down();
            // Blocks the calling thread before a future exists, which keeps the call running as
            // far as the gate can tell.
            if (resource->release && request.b != 1) resource->release->wait();
            std::promise<Result> p;
            p.set_value("handled");
            return p.get_future().share();
        }
    };
    // A negative option makes construction of the gate fail after the resource has already been
    // handed over.
    static Handler CreateHandler(std::shared_ptr<Resource> resource, Option option) {
        if (option < 0) throw ArgumentError("bad option", "option");
        return Handler(std::move(resource));
    }
    static bool IsApplicable(const Request& request, const Subject*) { return request.a >= 0; }
    static Result NotApplicable() { return "not applicable"; }
    // A value settles the call without the handler; nullopt lets it go on.
    static std::optional<Result> PreCheck(const Request& request, const Subject*, const Context*) {
        if (request.a == 1) return Result("final");
        return std::nullopt;
    }
    static bool IsFinal(const Result& result, bool) { return result == "final"; }
    static Result Refused() { return "refused"; }
};

using Gate = DrainingCallGate<GateProtocol>;

TEST(DrainingCallGateTest, CallsBeforeAndAfterDisposal) {
    auto resource = std::make_shared<GateProtocol::Resource>();
    Gate gate(resource, 0);
    GateProtocol::Subject subject;
    // The request has a = 0, which IsApplicable accepts, so this answer comes from the missing
    // subject.
    EXPECT_EQ(gate.CallAsync({}, nullptr, nullptr).get(), "not applicable");
    EXPECT_EQ(gate.CallAsync({-1}, &subject, nullptr).get(), "not applicable");
    EXPECT_EQ(gate.CallAsync({1}, &subject, nullptr).get(), "final");
    EXPECT_EQ(gate.CallAsync({0}, &subject, nullptr).get(), "handled");
    EXPECT_EQ(gate.CallAsync({2}, &subject, nullptr).get(), "refused") << "a synchronous error becomes a result";
    gate.Dispose();
    gate.Dispose();
    EXPECT_EQ(resource->disposed, 1);
    EXPECT_EQ(gate.CallAsync({0}, &subject, nullptr).get(), "refused");
}

TEST(DrainingCallGateTest, DisposalWaitsForARunningCallAndConcurrentDisposalsDisposeOnce) {
    auto resource = std::make_shared<GateProtocol::Resource>();
    // The first latch tells the test that the call is inside the handler, the second lets it out.
    // Both can live on the stack because the threads declared after them are joined before they
    // are destroyed.
    std::latch entered(1), release(1);
    resource->entered = &entered;
    resource->release = &release;
    Gate gate(resource, 0);
    GateProtocol::Subject subject;
    std::atomic<bool> callReturned{false};
    std::jthread caller([&] {
        EXPECT_EQ(gate.CallAsync({0}, &subject, nullptr).get(), "handled");
        callReturned = true;
    });
    // Without this wait a disposal could come first, and the caller would get "refused" where it
    // expects "handled".
    entered.wait();
    std::atomic<int> disposersDone{0};
    std::jthread first([&] {
        gate.Dispose();
        ++disposersDone;
    });
    std::jthread second([&] {
        gate.Dispose();
        ++disposersDone;
    });
    // A disposal marks the gate closing and, in the same hold of its lock,
    // starts waiting for the running call: once a probe is refused, a
    // disposal that did not wait would have taken the resource already.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The probes need b = 1. A plain request that got in would wait on the release latch, which
    // this same thread opens further down, and the test would hang.
    while (gate.CallAsync({0, 1}, &subject, nullptr).get() != "refused" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(gate.CallAsync({0, 1}, &subject, nullptr).get(), "refused") << "no disposal began in 30 s";
    // Closing and closed are two states: new calls are already refused, but IsClosed stays false
    // while the old call runs.
    EXPECT_FALSE(gate.IsClosed());
    EXPECT_EQ(resource->disposed, 0) << "disposal waits for the call inside the handler";
    EXPECT_EQ(disposersDone, 0);
    release.count_down();
    // All three threads are joined before the counts are read, so the numbers are final.
    caller.join();
    first.join();
    second.join();
    EXPECT_TRUE(callReturned);
    EXPECT_EQ(resource->disposed, 1);
    EXPECT_EQ(disposersDone, 2);
}

TEST(DrainingCallGateTest, AHandlerThatCannotBeMadeDisposesTheResource) {
    auto resource = std::make_shared<GateProtocol::Resource>();
    EXPECT_THROW(Gate(resource, -1), ArgumentError);
    // A constructor that throws gets no destructor call, so the gate has to dispose the resource
    // before the error leaves it.
    EXPECT_EQ(resource->disposed, 1);
    EXPECT_THROW(Gate(nullptr, 0), ArgumentNullError);
}

TEST(DrainingCallGateTest, ADisposeErrorStillClosesTheGate) {
    auto resource = std::make_shared<GateProtocol::Resource>();
    resource->failDispose = true;
    Gate gate(resource, 0);
    // Only the first disposal passes the error on. The gate is closed all the same, so the second
    // one neither throws nor tries the resource again.
    EXPECT_THROW(gate.Dispose(), IoError);
    EXPECT_TRUE(gate.IsClosed());
    gate.Dispose();
    EXPECT_EQ(resource->disposed, 1);
}

} // namespace LanguageAndGateTests
} // namespace Veltor::iOS

// The small fetches of the panels: the credentialed label, the cached
// document and the settings record.

#include "Veltor.Game/Web/FetchDocumentToFileTask.h"
#include "Veltor.Game/Web/FetchRemoteLabelTask.h"
#include "Veltor.Game/Web/FetchSettingsRecordTask.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/SelfSignedCertificate.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/CurlHttpClient.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace Veltor {
namespace PanelTasksTests {

using Testing::CapturedLog;
using Testing::LoopbackHttpServer;

TEST(FetchRemoteLabelTaskTests, TheRecordGivesItsThirdTextOrElseItsSecond) {
    // An unrelated member beside "user" is ignored. In the next record the third text is present
    // but empty, and the second one, "ada", steps in.
    EXPECT_EQ(FetchRemoteLabelTask::LabelOfRecord(R"({"user":{"id":"7","name":"ada","shown":"Ada L."},"x":1})"),
              "Ada L.");
    EXPECT_EQ(FetchRemoteLabelTask::LabelOfRecord(R"({"user":{"id":"7","name":"ada","shown":""}})"), "ada");
    // Leaving the third text out is an error and not a reason to fall back:
    // {"id":"7","name":"ada"} throws, while the same record with an empty "shown" gives "ada". A
    // number in place of a text is refused as well.
    const char* malformed[] = {"not json",
                               "[1,2]",
                               "{}",
                               R"({"user":"ada"})",
                               R"({"user":{"id":"7","name":"ada"}})",
                               R"({"user":{"id":"7","name":3,"shown":""}})"};
    for (const char* text : malformed) EXPECT_THROW(FetchRemoteLabelTask::LabelOfRecord(text), FormatError) << text;
}

TEST(FetchRemoteLabelTaskTests, TheCredentialGoesOnlyOverHttpsOrToThisMachine) {
    struct Case {
        const char* Address;
        bool May;
    };
    const Case cases[] = {{"https://labels.example.org/x", true},
                          {"HTTPS://a", true},
                          {"http://127.0.0.1:80/x", true},
                          {"http://localhost/x", true},
                          {"http://[::1]:8/x", true},
                          {"http://example.org/x", false},
                          {"http://127.0.0.1.example.org/x", false},
                          {"http://evil@example.org/x", false},
                          {"http://127.0.0.1@example.org/", false},
                          {"ftp://127.0.0.1/x", false},
                          {"https://", false}};
    for (const Case& c : cases) EXPECT_EQ(FetchRemoteLabelTask::MayCarryCredential(c.Address), c.May) << c.Address;
}

// Bundles the route, the settings and the recorded headers for the label tests. The handler holds
// a pointer to this object, so it must stay where it was constructed while the server runs.
struct LabelServer {
    LabelServer() {
        ReplaceSharedDelayedActionQueue();
        server.Server().Get("/label", [this](const httplib::Request& request, httplib::Response& response) {
            // Recorded before the answer is made, so requests answered with an error are listed
            // too.
            authorizations.push_back(request.get_header_value("Authorization"));
            response.status = status;
            response.set_content(R"({"user":{"id":"7","name":"ada","shown":"Ada L."}})", "application/json");
        });
        server.Start();
        settings.Address = server.Address("/label");
        // The settings name an environment variable and do not hold the credential itself; each
        // test sets or clears that variable before calling Run.
        settings.CredentialVariable = "VELTOR_TEST_LABEL_TOKEN";
    }
    // Returns the texts delivered by this one run. The task is a temporary and is gone before the
    // queue is drained, so the callback has to outlive it; texts is still in scope at that point.
    std::vector<std::string> Run() {
        std::vector<std::string> texts;
        FetchRemoteLabelTask(CurlHttpClient::Factory(), settings, [&](const std::string& t) {
            texts.push_back(t);
        }).Run();
        EXPECT_TRUE(texts.empty()); // only on the game thread
        RunDueDelayedActions();
        return texts;
    }
    LoopbackHttpServer server;
    RemoteLabelSettings settings;
    std::vector<std::string> authorizations;
    int status = 200;
};

// An unset variable and an empty one count the same. The callback is still called once with an
// empty text, so whoever waits for the label gets an answer.
TEST(FetchRemoteLabelTaskTests, WithoutACredentialNoRequestIsMadeAndTheTextIsEmpty) {
    LabelServer labels;
    ::unsetenv("VELTOR_TEST_LABEL_TOKEN");
    EXPECT_EQ(labels.Run(), (std::vector<std::string>{""}));
    ::setenv("VELTOR_TEST_LABEL_TOKEN", "", 1);
    EXPECT_EQ(labels.Run(), (std::vector<std::string>{""}));
    EXPECT_TRUE(labels.server.Requests().empty());
}

TEST(FetchRemoteLabelTaskTests, TheCredentialedRequestGivesTheLabelAndAFailureNeverLogsTheCredential) {
    LabelServer labels;
    ::setenv("VELTOR_TEST_LABEL_TOKEN", "s3cret-token", 1);
    EXPECT_EQ(labels.Run(), (std::vector<std::string>{"Ada L."}));
    // A list of exactly one entry also shows that the label was fetched with a single request.
    EXPECT_EQ(labels.authorizations, (std::vector<std::string>{"Bearer s3cret-token"}));

    // Capturing starts only here, so the lines counted below come from the failing run alone.
    CapturedLog log;
    // The body stays a valid record, so the empty label has to come from the status.
    labels.status = 401;
    EXPECT_EQ(labels.Run(), (std::vector<std::string>{""}));
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Searches for the beginning of the credential only, so a shortened copy in the log would be
    // found too.
    for (const std::string& line : lines) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    ::unsetenv("VELTOR_TEST_LABEL_TOKEN");
}

// An https address passes the rule on where the credential may go, so here it is the certificate
// check that has to stop the request.
TEST(FetchRemoteLabelTaskTests, AnUntrustedHttpsServerNeverSeesTheCredential) {
    ReplaceSharedDelayedActionQueue();
    Testing::SelfSignedCertificate identity;
    LoopbackHttpServer secure(identity);
    secure.Server().Get("/label", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"user":{"id":"7","name":"ada","shown":"Ada L."}})", "application/json");
    });
    secure.Start();
    RemoteLabelSettings settings;
    settings.Address = secure.Address("/label");
    settings.CredentialVariable = "VELTOR_TEST_LABEL_TOKEN";
    ::setenv("VELTOR_TEST_LABEL_TOKEN", "s3cret-token", 1);
    CapturedLog log;
    std::vector<std::string> texts;
    FetchRemoteLabelTask(CurlHttpClient::Factory(), settings, [&](const std::string& t) { texts.push_back(t); }).Run();
    RunDueDelayedActions();
    ::unsetenv("VELTOR_TEST_LABEL_TOKEN");
    EXPECT_EQ(texts, (std::vector<std::string>{""}));
    // The connection ends during the handshake, so not a single header, the credential included,
    // was sent.
    EXPECT_TRUE(secure.RequestHeaders().empty());
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The reason stands in the second line, in libcurl's own wording.
    EXPECT_NE(lines[1].find(curl_easy_strerror(CURLE_PEER_FAILED_VERIFICATION)), std::string::npos) << lines[1];
    for (const std::string& line : lines) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST(FetchDocumentToFileTaskTests, TheDocumentReplacesTheCacheFileOrTheErrorReachesThePanel) {
    ReplaceSharedDelayedActionQueue();
    LoopbackHttpServer server;
    int status = 200;
    server.Server().Get("/news", [&](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content("fresh news", "text/plain");
    });
    server.Start();
    Testing::TempDirectory folder;
    // Known old content makes it possible to tell a replaced file from an untouched one.
    Testing::WriteFileText(folder.Path() / "news.cache", "old news");
    std::vector<std::string> events;
    CachedDocumentRequest request;
    request.BaseAddress = server.Address("/news");
    request.ContentId = "tesk";
    // The blank is there to test escaping: it has to become %20 in the address.
    request.ContentVersion = "1.0 beta";
    request.CacheFile = folder.Path() / "news.cache";
    request.Refreshed = [&] { events.push_back("refreshed"); };
    // The error arrives as an exception_ptr, so it has to be thrown again to learn its type. Only
    // IoError is caught; another type would leave the callback and fail the test.
    request.Failed = [&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const IoError&) {
            events.push_back("failed");
        }
    };
    FetchDocumentToFileTask(CurlHttpClient::Factory(), request).Run();
    RunDueDelayedActions();
    EXPECT_EQ(Testing::ReadFileText(folder.Path() / "news.cache"), "fresh news");
    // The server lists the parameters decoded and in order of name, so "content" comes first here,
    // while the address built by the task starts with "engine" and ends in "&".
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/news?content=tesk&engine=2&version=1.0 beta"}));
    EXPECT_EQ(FetchDocumentToFileTask::DocumentAddress(request),
              server.Address("/news") + "?engine=2&content=tesk&version=1.0%20beta&");

    // The answer still carries "fresh news", so the old text surviving in the cache file shows
    // that the body of an error answer is not stored.
    status = 500;
    Testing::WriteFileText(folder.Path() / "news.cache", "old news");
    FetchDocumentToFileTask(CurlHttpClient::Factory(), request).Run();
    RunDueDelayedActions();
    // The list spans both runs: one callback each, and never both for the same run.
    EXPECT_EQ(events, (std::vector<std::string>{"refreshed", "failed"}));
    EXPECT_EQ(Testing::ReadFileText(folder.Path() / "news.cache"), "old news");
}

// The smallest Object that can show which node was loaded: it carries only that node's text.
class LoadedSettings final : public Object {
public:
    explicit LoadedSettings(std::string value) : Value(std::move(value)) {}
    std::string Value;
    static const TypeInfo& StaticType() {
        // Described on the first call and kept for later ones; the language makes this
        // initialization happen once even with several threads.
        static const TypeInfo& info = TypeInfo::Describe<LoadedSettings>("LoadedSettings");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Stands in for the panel: it keeps the loaded settings and writes refreshes and failures into one
// list, so their order and number can be compared.
class FakeSettingsOwner final : public SettingsRecordOwner {
public:
    std::string BaseAddress() const override { return base; }
    std::string DocumentName() const override { return "motd.yaml"; }
    std::string SettingsKey() const override { return "Settings"; }
    std::unique_ptr<Object> LoadSettings(const TextNode& node) const override {
        // For the entry "Settings: shown" this keeps "shown"; the children below it are not looked
        // at.
        return std::make_unique<LoadedSettings>(std::string(node.Value().View()));
    }
    bool HasSettings() const override { return settings != nullptr; }
    void SetSettings(std::unique_ptr<Object> s) override { settings = std::move(s); }
    void Refresh() override { events.push_back("refresh"); }
    // A fixed width of 7 for each character makes the expected width a matter of arithmetic
    // instead of fonts.
    int32_t MeasureText(const std::string& text) const override { return static_cast<int32_t>(text.size()) * 7; }
    int32_t MarginLeft() const override { return 5; }
    void ShowFailure(const std::string& message, int32_t width) override {
        // Text and width share one string, so a single comparison covers both, as in "Unavailable
        // 87".
        events.push_back(message + " " + std::to_string(width));
    }

    std::string base;
    std::unique_ptr<Object> settings;
    std::vector<std::string> events;
};

TEST(FetchSettingsRecordTaskTests, TheLeadingEntryLoadsTheSettingsOrTheFailureTextIsShown) {
    Testing::MemoryFileSystem texts({{"panel.ftl", "settings-record-unavailable = Unavailable\n"}});
    const std::vector<std::string> files = {"panel.ftl"};
    Localization::Shared().Initialize("en", files, texts);
    LoopbackHttpServer server;
    std::string document;
    int status = 200;
    server.Server().Get("/docs/motd.yaml", [&](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(document, "text/plain");
    });
    server.Start();
    // Loaded is null where no settings may arrive; Events then holds the failure text with its
    // width.
    struct Case {
        const char* Document;
        int Status;
        std::vector<std::string> Events;
        const char* Loaded;
    };
    // "Unavailable" is 11 characters: 77 pixels and twice the margin.
    const Case cases[] = {
        {"# comment\n\nSettings: shown\n\tA: 1\nOther: x\n", 200, {"refresh"}, "shown"},
        {"Other: x\nSettings: later\n", 200, {"Unavailable 87"}, nullptr},
        {"", 200, {"Unavailable 87"}, nullptr},
        {"Settings: shown\n", 404, {"Unavailable 87"}, nullptr},
    };
    // The rows show that comments and blank lines before the entry are skipped, but "Settings"
    // must be the first entry: after "Other" it is not taken. The last document would load, so its
    // failure comes from status 404 alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Document);
        ReplaceSharedDelayedActionQueue();
        document = c.Document;
        status = c.Status;
        auto owner = std::make_shared<FakeSettingsOwner>();
        owner->base = server.Address("/docs/");
        FetchSettingsRecordTask task(CurlHttpClient::Factory(), owner);
        // The address is the base followed directly by the document name, so the base has to bring
        // its own trailing slash.
        EXPECT_EQ(task.Address(), server.Address("/docs/motd.yaml"));
        task.Run();
        // The fetch is done by now, but the owner may hear of it only once the game thread's queue
        // runs.
        EXPECT_TRUE(owner->events.empty());
        RunDueDelayedActions();
        EXPECT_EQ(owner->events, c.Events);
        if (c.Loaded != nullptr) {
            // Ends the test before the next line could dereference a null pointer.
            ASSERT_NE(owner->settings, nullptr);
            // The cast is valid because the fake owner's LoadSettings creates no other type.
            EXPECT_EQ(static_cast<LoadedSettings&>(*owner->settings).Value, c.Loaded);
        } else {
            EXPECT_EQ(owner->settings, nullptr);
        }
    }
}

} // namespace PanelTasksTests
} // namespace Veltor

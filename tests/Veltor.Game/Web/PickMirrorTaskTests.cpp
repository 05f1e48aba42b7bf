#include "Veltor.Game/Web/PickMirrorTask.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/SelfSignedCertificate.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Web/PackageDownloadContext.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace Veltor {
namespace PickMirrorTaskTests {

TEST(PickMirrorTaskTests, MirrorListsGiveTrimmedWebAddressesOnly) {
    struct Case {
        const char* Text;
        std::vector<std::string> Addresses;
    };
    const Case cases[] = {
        {"http://a/p.zip\r\n\r\nhttp://b/p.zip\n", {"http://a/p.zip", "http://b/p.zip"}},
        {"\n\nhttps://a/p.zip", {"https://a/p.zip"}},
        {"  http://a/p.zip \t\r\n\r\n   \r\n", {"http://a/p.zip"}},
        {"ftp://a/p.zip\nfile:///etc/passwd\nhttp://\nHTTPS://B/p.zip\n", {"HTTPS://B/p.zip"}},
        {"", {}},
        {"\r\n", {}},
        // A control byte inside a line refuses the whole line.
        {"http://a/p\r.zip\nhttp://b/p.zip\n", {"http://b/p.zip"}},
        {"http://a/\x01p.zip\nhttps://b/\tp.zip\nhttp://c/p\x7F\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(PickMirrorTask::MirrorAddresses(c.Text), c.Addresses);
    }
}

class MirrorContext final : public PackageDownloadContext {
public:
    const PackageDownloadInfo& Info() const override { return info; }
    std::unique_ptr<PackageLoader> CreatePackageLoader(std::string_view) const override { return nullptr; }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    void ReportProgress(int64_t, int64_t, int32_t) override {}
    void ReportStatus(const std::string& text) override { events.push_back("status " + text); }
    void ReportError(const std::string& text) override { events.push_back("error " + text); }
    void ShowVerifying() override {}
    void ShowExtracting() override {}
    void DownloadFinished() override {}
    void DownloadFrom(const std::string& address) override { events.push_back("download " + address); }

    PackageDownloadInfo info;
    std::vector<std::string> events;
};

struct MirrorServer {
    MirrorServer() {
        ReplaceSharedDelayedActionQueue();
        Testing::MemoryFileSystem texts({{"install.ftl", "package-mirror-list-unavailable = No mirror list.\n"}});
        const std::vector<std::string> files = {"install.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        server.Server().Get("/mirrors", [this](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(list, "text/plain");
        });
        server.Start();
    }
    std::vector<std::string> Run(std::string address) {
        auto context = std::make_shared<MirrorContext>();
        context->info.MirrorListAddress = std::move(address);
        PickMirrorTask(CurlHttpClient::Factory(), context).Run();
        // Nothing reaches the panel's download step before the game thread runs it.
        EXPECT_EQ(std::count_if(context->events.begin(), context->events.end(),
                                [](const std::string& e) { return e.starts_with("download "); }),
                  0);
        RunDueDelayedActions();
        return context->events;
    }
    Testing::LoopbackHttpServer server;
    int status = 200;
    std::string list;
};

TEST(PickMirrorTaskTests, TheChosenAddressGoesToTheDownloadStepWithoutItsLineEnd) {
    MirrorServer mirrors;
    mirrors.list = "\r\nhttp://127.0.0.1:1/only.zip\r\n\r\n";
    EXPECT_EQ(mirrors.Run(mirrors.server.Address("/mirrors")),
              (std::vector<std::string>{"download http://127.0.0.1:1/only.zip"}));
}

TEST(PickMirrorTaskTests, AnUnusableListIsLoggedAndReportedAsUnavailable) {
    struct Case {
        const char* Name;
        int Status;
        const char* List;
        bool Reachable;
    };
    const Case cases[] = {{"error status", 404, "http://a/p.zip\n", true},
                          {"no address", 200, "\n\r\n  \n", true},
                          {"no server", 200, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::CapturedLog log;
        MirrorServer mirrors;
        mirrors.status = c.Status;
        mirrors.list = c.List;
        std::string address =
            c.Reachable ? mirrors.server.Address("/mirrors") : Testing::UnusedLoopbackAddress("/mirrors");
        EXPECT_EQ(mirrors.Run(address),
                  (std::vector<std::string>{"error " + LocalizeText(PickMirrorTask::UnavailableKey)}));
        ASSERT_GE(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0], "install: The mirror list could not be used:");
    }
}

TEST(PickMirrorTaskTests, AListFromAnUntrustedHttpsServerIsUnavailable) {
    MirrorServer mirrors;
    Testing::SelfSignedCertificate identity;
    Testing::LoopbackHttpServer secure(identity);
    secure.Server().Get("/mirrors", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("https://127.0.0.1:1/p.zip\n", "text/plain");
    });
    secure.Start();
    Testing::CapturedLog log;
    EXPECT_EQ(mirrors.Run(secure.Address("/mirrors")),
              (std::vector<std::string>{"error " + LocalizeText(PickMirrorTask::UnavailableKey)}));
    EXPECT_TRUE(secure.Requests().empty());
    const std::vector<std::string> lines = log.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[1].find(curl_easy_strerror(CURLE_PEER_FAILED_VERIFICATION)), std::string::npos) << lines[1];
}

} // namespace PickMirrorTaskTests
} // namespace Veltor

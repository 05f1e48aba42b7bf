/*
 * Takes the first-start setup through its outcomes: content already there, a folder picked,
 * cancelled or unusable, and reports that come late or twice. The first fixture joins a
 * RetailContentSetup to a ViewController and judges it by the overlay's labels, the log lines and
 * a count of completions. The second drives the picker alone with an import function from the test
 * and records its callbacks as strings. Background work reports through the main queue, so a test
 * has to drain that queue before it can see such a result.
 */
#include "AppLayerFixture.h"

#include "Veltor.Game/Content/RetailImport/RetailContentFiles.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.iOS/Application/IosRetailContentPicker.h"
#include "Veltor.iOS/Application/RetailContentSetup.h"
#include "Veltor.iOS/Application/SetupTextTables.h"
#include "Veltor.iOS/Application/ViewController.h"
#include "Veltor.iOS/UIKit/UiLabel.h"
#include "Veltor.iOS/UIKit/UiStackView.h"

namespace Veltor::iOS {
namespace SetupFlowTests {

namespace fs = std::filesystem;

class SetupFlowTest : public Testing::AppLayerTest {
protected:
    void SetUp() override {
        AppLayerTest::SetUp();
        support_ = temp_.Path() / "support";
        fs::create_directories(support_);
        controller_ = std::make_shared<ViewController>(SetupTextTables::TextsFor("en"));
        // The result is dropped; the call is there so that the view exists before the setup shows
        // anything on it.
        controller_->View();
        // The completion callback counts into this fixture, which therefore has to outlive the
        // setup's workers.
        setup_ = std::make_shared<RetailContentSetup>(
            controller_, AppBundle::Main().ResourcePath, support_.string(), [this] { ++completed_; },
            SetupTextTables::TextsFor("en"));
    }
    void TearDown() override {
        // Workers may still be using the temporary folder and the fixture, so they are joined
        // before the base class takes its part down.
        setup_->JoinWorkersForTesting();
        AppLayerTest::TearDown();
    }

    // The files get some text because an empty file would not pass as content: FileHasContent is
    // the check used on the imported copies.
    static void FillRetailFolder(const fs::path& folder) {
        for (std::string_view name : RetailContentFiles::RequiredNames) WriteFile(folder / std::string(name), "data");
    }
    // Gives "" without an overlay, so it can be polled while the overlay comes and goes. The casts
    // rely on the overlay's build: a scroll view first, in it a stack view, and in that the title
    // label at 0 and the message label at 1.
    std::string OverlayTitle() const {
        if (!controller_->OverlayView()) return "";
        const auto& scroll = controller_->OverlayView()->Subviews().front();
        const auto& content = static_cast<const UiStackView&>(*scroll->Subviews().front());
        return static_cast<const UiLabel&>(*content.ArrangedSubviews()[0]).Text;
    }
    // Needs an overlay on screen: unlike OverlayTitle it does not check for one.
    std::string OverlayMessage() const {
        const auto& scroll = controller_->OverlayView()->Subviews().front();
        const auto& content = static_cast<const UiStackView&>(*scroll->Subviews().front());
        return static_cast<const UiLabel&>(*content.ArrangedSubviews()[1]).Text;
    }

    fs::path support_;
    std::shared_ptr<ViewController> controller_;
    std::shared_ptr<RetailContentSetup> setup_;
    int completed_ = 0;
};

TEST_F(SetupFlowTest, ACompleteFolderIsPreparedAndCompletesOnce) {
    FillRetailFolder(setup_->ContentFolder());
    setup_->Start();
    ASSERT_TRUE(DrainUntil([&] { return completed_ > 0; }));
    // Runs whatever is still queued, so that a second completion would be counted before the
    // check.
    MainQueue::DrainAll();
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(controller_->OverlayView(), nullptr);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[Checking game files] " + controller_->Texts().CheckingMessage);
    EXPECT_EQ(lines[1], "[Checking game files] Preparing the game files for the first start.");
    // Finishing again after completion must not call the callback a second time.
    setup_->Finish();
    EXPECT_EQ(completed_, 1);
}

TEST_F(SetupFlowTest, APickedFolderIsImportedPreparedAndCompletes) {
    const fs::path picked = temp_.Path() / "retail";
    // The files lie one level below the picked folder, so the import has to look into subfolders.
    FillRetailFolder(picked / "nested");
    UiDocumentPickerViewController::SetAnswer({DocumentPickerAnswer::Kind::PickFolder, picked.string(), true});
    setup_->Start();
    EXPECT_EQ(OverlayTitle(), controller_->Texts().ContentMissingTitle);
    setup_->OnChooseFolder();
    setup_->OnChooseFolder(); // a second quick tap
    ASSERT_TRUE(DrainUntil([&] { return completed_ > 0; }));
    EXPECT_EQ(completed_, 1);
    for (std::string_view name : RetailContentFiles::RequiredNames)
        EXPECT_TRUE(RetailContentFiles::FileHasContent(setup_->ContentFolder(), name)) << name;
    // Log lines have the form "[title] message", so the importing title at the start marks one
    // import. A second picker would add a second line.
    int importing = 0;
    for (const std::string& line : Lines())
        if (line.starts_with("[" + controller_->Texts().ImportingTitle)) ++importing;
    EXPECT_EQ(importing, 1) << "two taps present one picker";
}

TEST_F(SetupFlowTest, FinishWhileThePickerIsOpenDoesNothing) {
    setup_->Start();
    setup_->OnChooseFolder(); // the picker holds its answer
    ASSERT_TRUE(setup_->IsPickerActive());
    // With the picker still open, Finish must neither call the callback nor mark the setup as
    // finished.
    setup_->Finish();
    EXPECT_EQ(completed_, 0);
    EXPECT_FALSE(setup_->IsFinished());
}

TEST_F(SetupFlowTest, CancellingRefreshesWithoutAnError) {
    UiDocumentPickerViewController::SetAnswer({DocumentPickerAnswer::Kind::Cancel, {}, true});
    setup_->Start();
    const std::size_t before = Lines().size();
    setup_->OnChooseFolder();
    ASSERT_TRUE(DrainUntil([&] { return !setup_->IsPickerActive(); }));
    const std::vector<std::string> lines = Lines();
    // Exactly one new line, the same missing-content text as before, shows that the overlay was
    // refreshed and no error text came between.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(),
              "[" + controller_->Texts().ContentMissingTitle + "] " + controller_->Texts().ContentMissingMessage);
}

TEST_F(SetupFlowTest, FailedImportsShowTheErrorTextOfTheirCode) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> prepare;
        std::string expected;
    };
    const SetupTexts& texts = controller_->Texts();
    std::vector<Case> cases = {
        {"no candidate files", [](const fs::path& p) { WriteFile(p / "readme.txt", "x"); }, texts.ErrorText2},
        {"not a folder", [](const fs::path& p) { WriteFile(p, "x"); }, texts.ErrorText2},
    };
    setup_->Start();
    for (const Case& c : cases) {
        // The index in the vector gives each case a path of its own, picked-0 and picked-1, so the
        // file made for one is not found by the other.
        const fs::path picked = temp_.Path() / ("picked-" + std::to_string(&c - cases.data()));
        c.prepare(picked);
        UiDocumentPickerViewController::SetAnswer({DocumentPickerAnswer::Kind::PickFolder, picked.string(), true});
        setup_->OnChooseFolder();
        // Waits for the picker to be done as well as for the title, because the message is read
        // right after.
        ASSERT_TRUE(DrainUntil([&] { return !setup_->IsPickerActive() && OverlayTitle() == texts.FailedTitle; }))
            << c.name;
        EXPECT_EQ(OverlayMessage(), c.expected) << c.name;
        EXPECT_FALSE(fs::exists(setup_->ContentFolder())) << c.name << ": nothing may be written";
    }
}

TEST_F(SetupFlowTest, EachPresentationHandlesOneOutcome) {
    setup_->Start();
    setup_->OnChooseFolder(); // the picker holds its answer
    // Held here because the picker lets go of its delegate after the first outcome, and the second
    // report still needs a live object.
    std::shared_ptr<PickerDelegate> delegate = setup_->Picker().ActiveDelegate();
    ASSERT_NE(delegate, nullptr);
    delegate->DeliverResult(ContentImportOutcome(false, 9, "unknown code"));
    // The first outcome has used up this presentation, so this one must change neither the overlay
    // nor the log.
    delegate->DeliverResult(ContentImportOutcome(false, 7, "a later report"));
    MainQueue::DrainAll();
    EXPECT_FALSE(setup_->IsPickerActive());
    EXPECT_EQ(OverlayTitle(), controller_->Texts().FailedTitle);
    EXPECT_EQ(OverlayMessage(), controller_->Texts().ErrorText0) << "code 9 takes the first error text";
    EXPECT_FALSE(HasLineContaining("a later report"));
}

TEST_F(SetupFlowTest, SeveralPickedPathsAreAnUnusableSelection) {
    setup_->Start();
    setup_->OnChooseFolder();
    auto& shown = static_cast<UiDocumentPickerViewController&>(*controller_->PresentedViewController());
    auto a = std::make_shared<SecurityScopedUrl>((temp_.Path() / "a").string(), true);
    auto b = std::make_shared<SecurityScopedUrl>((temp_.Path() / "b").string(), true);
    // Calls the delegate directly, since the picker itself is set to single selection and would
    // not offer two paths.
    setup_->Picker().ActiveDelegate()->DidPickDocumentsAtUrls(shown, {a, b});
    ASSERT_TRUE(DrainUntil([&] { return !setup_->IsPickerActive(); }));
    EXPECT_EQ(OverlayMessage(), controller_->Texts().ErrorText2);
    // Access to both URLs is given back once, even though the selection is refused.
    EXPECT_EQ(a->StopCount(), 1);
    EXPECT_EQ(b->StopCount(), 1);
}

TEST_F(SetupFlowTest, AFailedImportWhileTheContentIsReadyAfterAllPrepares) {
    setup_->Start();
    // The files arrive after Start has found them missing. The import of the empty folder then
    // fails with code 2, but the content is looked at again, found complete and prepared instead
    // of showing the error.
    FillRetailFolder(setup_->ContentFolder());
    const fs::path picked = temp_.Path() / "empty";
    fs::create_directories(picked);
    UiDocumentPickerViewController::SetAnswer({DocumentPickerAnswer::Kind::PickFolder, picked.string(), true});
    setup_->OnChooseFolder();
    ASSERT_TRUE(DrainUntil([&] { return completed_ > 0; }));
    EXPECT_TRUE(HasLineContaining("ended with code 2"));
}

// The picker on its own, with a hand-made import function.
class PickerTest : public Testing::AppLayerTest {
protected:
    using Outcome = std::shared_ptr<const ContentImportOutcome>;

    // Each callback adds one entry to events_, so a test can compare both what was reported and
    // how often.
    void Present(PickerDelegate::ImportFunction import) {
        picker_.Present(
            presenter_, std::move(import),
            [this](const ContentImportOutcome& o) { events_.push_back("result " + std::to_string(o.Code)); },
            [this] { events_.push_back("cancelled"); },
            [this](std::exception_ptr e) {
                // The suffix appears if the error arrives while the picker still has its delegate.
                // A test that expects plain "error IoError" thereby checks the order too.
                events_.push_back("error " + ErrorTypeName(e) + (picker_.ActiveDelegate() ? " before done" : ""));
            });
        // OnDone shows as the active delegate going.
        picker_.ActiveDelegate();
    }
    UiDocumentPickerViewController& Shown() {
        return static_cast<UiDocumentPickerViewController&>(*presenter_.PresentedViewController());
    }
    // A false flag makes a URL whose access is refused.
    std::vector<std::shared_ptr<SecurityScopedUrl>> Urls(bool firstGranted, bool secondGranted) {
        return {std::make_shared<SecurityScopedUrl>("/a", firstGranted),
                std::make_shared<SecurityScopedUrl>("/b", secondGranted)};
    }

    UiViewController presenter_;
    IosRetailContentPicker picker_;
    std::vector<std::string> events_;
};

TEST_F(PickerTest, PresentsAFolderPickerAndReportsCancellationAfterDone) {
    bool imported = false;
    Present([&](const std::vector<std::string>&) {
        imported = true;
        return AsyncOperation<Outcome>::Completed(nullptr);
    });
    UiDocumentPickerViewController& shown = Shown();
    EXPECT_EQ(shown.DocumentTypes, std::vector<std::string>{"public.folder"});
    EXPECT_EQ(shown.Mode, 1);
    EXPECT_FALSE(shown.AllowsMultipleSelection);
    EXPECT_EQ(shown.ModalPresentationStyle, 2);
    ASSERT_NE(picker_.ActiveDelegate(), nullptr);
    shown.Deliver({DocumentPickerAnswer::Kind::Cancel, {}, true});
    // Nothing is drained before this check: a cancellation is handled within Deliver itself.
    EXPECT_EQ(picker_.ActiveDelegate(), nullptr);
    EXPECT_EQ(events_, std::vector<std::string>{"cancelled"});
    EXPECT_FALSE(imported);
}

TEST_F(PickerTest, AThrowingImportReleasesTheAccessedUrlsThenReportsTheError) {
    std::vector<std::string> seen;
    // The return type is spelled out because the body only throws; otherwise it would be deduced
    // as void and not fit the import function.
    Present([&](const std::vector<std::string>& paths) -> AsyncOperation<Outcome> {
        seen = paths;
        throw IoError("disk gone");
    });
    auto urls = Urls(true, false);
    // Keeps the delegate alive through the call, in which the picker drops its own reference.
    std::shared_ptr<DocumentPickerDelegate> delegate = picker_.ActiveDelegate();
    delegate->DidPickDocumentsAtUrls(Shown(), urls);
    EXPECT_EQ(seen, (std::vector<std::string>{"/a", "/b"})) << "refused URLs are passed on too";
    EXPECT_EQ(urls[0]->StopCount(), 1);
    EXPECT_EQ(urls[1]->StopCount(), 0) << "a refused URL is not released";
    EXPECT_EQ(picker_.ActiveDelegate(), nullptr);
    EXPECT_EQ(events_, std::vector<std::string>{"error IoError"}) << "done comes before the error";
}

TEST_F(PickerTest, OutcomesResumeOnTheMainQueue) {
    struct Case {
        std::string name;
        Outcome outcome;
        bool failStop;
        std::string expected;
    } cases[] = {
        {"result", std::make_shared<const ContentImportOutcome>(true, 0, ""), false, "result 0"},
        {"no result", nullptr, false, "error InvalidOperationError"},
        {"release error replaces success", std::make_shared<const ContentImportOutcome>(true, 0, ""), true,
         "error IoError"},
    };
    for (const Case& c : cases) {
        events_.clear();
        // The import function returns a copy of this operation, and completing the one here
        // finishes both, as they share their state.
        AsyncOperation<Outcome> pending;
        Present([&](const std::vector<std::string>&) { return pending; });
        auto urls = Urls(true, true);
        // Only the first URL fails on release. The second must still be released, which the last
        // check of the loop confirms.
        urls[0]->FailOnStop = c.failStop;
        picker_.ActiveDelegate()->DidPickDocumentsAtUrls(Shown(), urls);
        EXPECT_EQ(urls[0]->StopCount(), 0) << c.name << ": access is held while the import runs";
        // The operation is completed on another thread and the thread joined, so the result is in
        // before the next check. That no event has come yet shows the callbacks wait for the main
        // queue.
        std::jthread worker([&] { pending.Complete(c.outcome); });
        worker.join();
        EXPECT_TRUE(events_.empty()) << c.name;
        ASSERT_TRUE(DrainUntil([&] { return !events_.empty(); })) << c.name;
        EXPECT_EQ(events_, std::vector<std::string>{c.expected}) << c.name;
        EXPECT_EQ(urls[1]->StopCount(), 1) << c.name << ": every accessed URL is released";
    }
}

TEST_F(PickerTest, ForgetKeepsAnotherActiveDelegate) {
    Present([](const std::vector<std::string>&) { return AsyncOperation<Outcome>::Completed(nullptr); });
    // A delegate the picker never presented. Forget has to compare identity, or a late call from
    // an old delegate would drop the current one.
    PickerDelegate other(nullptr, nullptr, nullptr, nullptr, nullptr);
    picker_.Forget(other);
    EXPECT_NE(picker_.ActiveDelegate(), nullptr);
}

} // namespace SetupFlowTests
} // namespace Veltor::iOS

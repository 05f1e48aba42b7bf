/*
 * Runs IosAppServices::PrepareContent against a made-up finder and converter, then reads the
 * folder it leaves behind. Both fakes point back at the fixture, which feeds them items and
 * answers and counts their calls. A test therefore sets items_, answers_ and cancelAfter_ before
 * it calls Prepare, and then checks the result, the file names, the marker text and the disposals.
 * A last test calls OutputFileName by itself with awkward identity texts.
 */
#include "AppLayerFixture.h"

#include "Veltor.Game/Content/RetailImport/ItemConverter.h"
#include "Veltor.Game/Content/RetailImport/LegacyItemFinder.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.iOS/Application/IosAppServices.h"

#include <fmt/format.h>

#include <atomic>

namespace Veltor::iOS {
namespace PrepareContentTests {

namespace fs = std::filesystem;

// The identity ends up in the output file name, and the display text is what the fake converter
// writes into the file. Dispose just counts, so the item can still be read after the run.
struct FakeItem final : LegacyItem {
    FakeItem(std::string identity, std::string display) : identity(std::move(identity)), display(std::move(display)) {}
    const std::string& IdentityText() const override { return identity; }
    const std::string& DisplayText() const override { return display; }
    void Dispose() override { ++disposed; }
    std::string identity;
    std::string display;
    int disposed = 0;
};

// Items made up front; the converter answers per item and may ask to
// cancel before an item.
class PrepareContentTest : public Testing::AppLayerTest {
protected:
    void SetUp() override {
        AppLayerTest::SetUp();
        data_ = temp_.Path() / "data";
        output_ = data_ / "Retail" / "Prepared";
        // Both factories capture this, so they must not outlive the fixture; TearDown replaces
        // them before the base class cleans up.
        IosAppServices::SetServicesForTesting({
            [this] {
                struct Finder final : LegacyItemFinder {
                    explicit Finder(PrepareContentTest& t) : test(t) {}
                    const ItemList Find(const fs::path&, const fs::path&, std::stop_token) override {
                        ++test.finds_;
                        // The list shares its items with items_, so they live on after the run and
                        // DisposedCount can read them.
                        return ItemList(test.items_.begin(), test.items_.end());
                    }
                    PrepareContentTest& test;
                };
                return std::make_unique<Finder>(*this);
            },
            [this] {
                struct Converter final : ItemConverter {
                    explicit Converter(PrepareContentTest& t) : test(t) {}
                    int32_t Convert(int64_t, LegacyItem& item, const fs::path& temporary) override {
                        const int index = test.converted_++;
                        // With cancelAfter_ at 1 the stop is requested during the first conversion
                        // (index 0), which still writes its file and answers. The default of -1
                        // never matches, since index + 1 starts at 1.
                        if (index + 1 == test.cancelAfter_) test.stop_.request_stop();
                        // Written whatever the answer will be, so an item that is turned down
                        // leaves a temporary file too, and OutputNames would show it if it stayed.
                        WriteFile(temporary, item.DisplayText());
                        // 2 counts as converted, 1 as not converted. A short list repeats, so {1}
                        // turns down three items alike; an empty list converts everything.
                        return test.answers_.empty() ? 2 : test.answers_[index % test.answers_.size()];
                    }
                    PrepareContentTest& test;
                };
                return std::make_unique<Converter>(*this);
            },
        });
    }
    void TearDown() override {
        IosAppServices::SetServicesForTesting({});
        AppLayerTest::TearDown();
    }
    void MakeItems(int count) {
        for (int i = 0; i < count; ++i)
            items_.push_back(
                std::make_shared<FakeItem>(fmt::format("identity-{:04}-abcdefgh", i), fmt::format("item {}", i)));
    }
    PreparationResult Prepare() { return IosAppServices::PrepareContent("/bundle", data_.string(), stop_.get_token()); }
    // A missing folder gives an empty list. The names are sorted because a directory iterator
    // promises no order.
    std::vector<std::string> OutputNames() const {
        std::vector<std::string> names;
        if (!fs::is_directory(output_)) return names;
        for (const auto& entry : fs::directory_iterator(output_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Marker() const {
        std::ifstream in(output_ / "prepared.marker");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int DisposedCount() const {
        int count = 0;
        // The cast relies on MakeItems, which puts nothing but FakeItem objects into items_.
        for (const auto& item : items_) count += static_cast<const FakeItem&>(*item).disposed;
        return count;
    }

    fs::path data_;
    fs::path output_;
    std::vector<std::shared_ptr<LegacyItem>> items_;
    std::vector<int32_t> answers_;
    std::stop_source stop_;
    int cancelAfter_ = -1;
    int converted_ = 0;
    int finds_ = 0;
};

TEST_F(PrepareContentTest, AnItemThatIsNotConvertedGetsNoNumber) {
    MakeItems(5);
    // The third item, identity 0002, is turned down. Number 0002 then goes to identity 0003, so
    // the numbers run from 0000 to 0003 without a gap.
    answers_ = {2, 2, 1, 2, 2};
    PreparationResult result = Prepare();
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.Count, 4);
    EXPECT_EQ(result.Message, "");
    EXPECT_EQ(OutputNames(),
              (std::vector<std::string>{"item-0000-identity-0000-ab.prepared", "item-0001-identity-0001-ab.prepared",
                                        "item-0002-identity-0003-ab.prepared", "item-0003-identity-0004-ab.prepared",
                                        "prepared.marker"}));
    EXPECT_EQ(Marker(), "prepared items = 4;\n");
    int skipped = 0;
    // The blank in "item 2" keeps a line with the file name "item-0002" from matching.
    for (const std::string& line : Lines())
        if (line.find("item 2") != std::string::npos) ++skipped;
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(DisposedCount(), 5);

    // The marker and the files make the next run return at once.
    EXPECT_EQ(Prepare().Count, 4);
    EXPECT_EQ(finds_, 1);
}

TEST_F(PrepareContentTest, AtMost128ItemsAreConvertedAndAllAreDisposed) {
    MakeItems(200);
    PreparationResult result = Prepare();
    EXPECT_EQ(result.Count, 128);
    EXPECT_EQ(Marker(), "prepared items = 128;\n");
    // The 72 items beyond the limit are disposed as well, although they are not converted.
    EXPECT_EQ(DisposedCount(), 200);
}

TEST_F(PrepareContentTest, NothingConvertedOrNothingFoundIsAFailureWithoutMarker) {
    EXPECT_FALSE(Prepare().Success) << "no items";
    MakeItems(3);
    answers_ = {1};
    PreparationResult result = Prepare();
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.Count, 0);
    EXPECT_FALSE(result.Message.empty());
    EXPECT_EQ(OutputNames(), std::vector<std::string>{});
}

TEST_F(PrepareContentTest, CancellationKeepsFinishedFilesAndWritesNoMarker) {
    MakeItems(4);
    cancelAfter_ = 1; // cancellation is requested before the second item
    EXPECT_THROW(Prepare(), OperationCanceledError);
    // The stop came while the first item was being converted, and its file is kept all the same.
    EXPECT_EQ(OutputNames(), std::vector<std::string>{"item-0000-identity-0000-ab.prepared"});
    EXPECT_EQ(DisposedCount(), 4);
}

TEST_F(PrepareContentTest, AMarkerWithoutOutputFilesRunsAgainAndOverwrites) {
    WriteFile(output_ / "prepared.marker", "prepared items = 9;\n");
    // A leftover temporary file does not count as output, so the marker's 9 is not believed and
    // the finder is asked.
    WriteFile(output_ / "item-0000-stale.prepared.tmp", "old");
    MakeItems(1);
    EXPECT_EQ(Prepare().Count, 1);
    EXPECT_EQ(finds_, 1);
    EXPECT_EQ(Marker(), "prepared items = 1;\n");
}

// The identity is cut to 16 characters, then bytes other than letters, digits, "-" and "_" become
// two hex digits: "../../etc/passwd-x" loses "-x", "." turns into 2e and "/" into 2f. The cut
// counts "é" as one character, though its two bytes give c3a9.
TEST(OutputFileNameTest, IdentityTextsBecomeOneSafeComponent) {
    struct Case {
        std::string identity;
        std::string expected;
    } cases[] = {
        {"0123456789abcdefXYZ", "item-0007-0123456789abcdef.prepared"},
        {"../../etc/passwd-x", "item-0007-2e2e2f2e2e2fetc2fpasswd.prepared"},
        {"a b\\c\nd_e-fghijklmnop", "item-0007-a20b5cc0ad_e-fghijk.prepared"},
        {"\xC3\xA9tude-0123456789ab", "item-0007-c3a9tude-0123456789.prepared"},
    };
    for (const Case& c : cases) {
        const std::string name = IosAppServices::OutputFileName(7, c.identity);
        EXPECT_EQ(name, c.expected);
        EXPECT_EQ(fs::path(name).filename().string(), name) << "one path component";
    }
}

} // namespace PrepareContentTests
} // namespace Veltor::iOS

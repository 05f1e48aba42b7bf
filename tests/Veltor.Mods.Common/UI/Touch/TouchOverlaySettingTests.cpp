/*
 * Checks an on/off setting kept in a small text file: it is on unless the file says false, it is
 * written only when it changes, and a failed write still changes the value in memory. The value is
 * held after the first read, so the tests reset it whenever the next call has to look at the file
 * again.
 */
#include "Veltor.Mods.Common/UI/Touch/TouchOverlaySetting.h"

#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Veltor::Common {
namespace TouchOverlaySettingTests {

class TouchOverlaySettingTest : public ::testing::Test {
protected:
    // The held value outlasts a test, so it is dropped on both sides; the destructor's body runs
    // before support is destroyed.
    TouchOverlaySettingTest() { TouchOverlaySetting::ResetForTesting(); }
    ~TouchOverlaySettingTest() override { TouchOverlaySetting::ResetForTesting(); }

    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(TouchOverlaySetting::FilePath().parent_path());
        std::ofstream(TouchOverlaySetting::FilePath(), std::ios::binary) << text;
    }
    std::string ReadFile() {
        std::ifstream in(TouchOverlaySetting::FilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    Veltor::Testing::TempSupportDirectory support;
};

TEST_F(TouchOverlaySettingTest, TheFileSetsTheValueAndAnythingElseLeavesItOn) {
    struct Case {
        const char* text;
        bool enabled;
    };
    // Case and surrounding whitespace are ignored, but the whole text must be the one word: "0"
    // and "false false" both leave the setting on.
    const Case cases[] = {{"false", false}, {" FALSE\n", false}, {"true", true},       {"0", true},
                          {"", true},       {"maybe", true},     {"false false", true}};
    for (const Case& c : cases) {
        TouchOverlaySetting::ResetForTesting();
        WriteFile(c.text);
        EXPECT_EQ(TouchOverlaySetting::Enabled(), c.enabled) << '"' << c.text << '"';
    }
    TouchOverlaySetting::ResetForTesting();
    // Five bytes over the limit. Trimmed, the text would read as false, so the result shows that
    // size overrides content.
    WriteFile("false" + std::string(TouchOverlaySetting::MaxFileBytes, ' '));
    EXPECT_TRUE(TouchOverlaySetting::Enabled()) << "an oversized file is not read";

    TouchOverlaySetting::ResetForTesting();
    std::filesystem::remove(TouchOverlaySetting::FilePath());
    EXPECT_TRUE(TouchOverlaySetting::Enabled()) << "no file";

    TouchOverlaySetting::ResetForTesting();
    std::filesystem::create_directories(TouchOverlaySetting::FilePath());
    EXPECT_TRUE(TouchOverlaySetting::Enabled()) << "a folder in the file's place";
}

TEST_F(TouchOverlaySettingTest, OnlyAChangeIsWrittenAndTheNextReadSeesIt) {
    TouchOverlaySetting::SetEnabled(true);
    EXPECT_FALSE(std::filesystem::exists(TouchOverlaySetting::FilePath())) << "the value it had";
    TouchOverlaySetting::SetEnabled(false);
    EXPECT_EQ(ReadFile(), "false");
    // Without this the value held in memory would answer, and the test would not show that the
    // file is read.
    TouchOverlaySetting::ResetForTesting();
    EXPECT_FALSE(TouchOverlaySetting::Enabled());
    TouchOverlaySetting::SetEnabled(true);
    EXPECT_EQ(ReadFile(), "true");
}

TEST_F(TouchOverlaySettingTest, AFailedSaveKeepsTheNewValueInMemory) {
    // A folder in the file's place makes the write fail.
    std::filesystem::create_directories(TouchOverlaySetting::FilePath());
    TouchOverlaySetting::SetEnabled(false);
    EXPECT_FALSE(TouchOverlaySetting::Enabled());
}

} // namespace TouchOverlaySettingTests
} // namespace Veltor::Common

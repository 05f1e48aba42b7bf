/*
 * Runs the same checks on two ways of moving a file, both of which must refuse an existing target
 * and leave both files as they were.
 */
#include "Veltor.Game/Support/Files/FileMove.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Veltor {
namespace FileMoveTests {

TEST(FileMove, MovesButNeverReplaces) {
    using Move = void (*)(const std::filesystem::path&, const std::filesystem::path&);
    for (Move move : {Move(&MoveFileNoReplace), Move(&MoveFileByLink)}) {
        // A fresh folder for each function, since the move to "c" uses up "a".
        Testing::TempDirectory temp;
        std::ofstream(temp / "a") << "A";
        std::ofstream(temp / "b") << "B";
        try {
            move(temp / "a", temp / "b");
            // Reached if the move went through without an error.
            FAIL();
        } catch (const CodedIoError& e) {
            EXPECT_EQ(e.Code(), static_cast<int32_t>(IoFailureCode::AlreadyExists));
        }
        EXPECT_EQ(Testing::ReadFileText(temp / "a"), "A");
        EXPECT_EQ(Testing::ReadFileText(temp / "b"), "B");

        move(temp / "a", temp / "c");
        EXPECT_FALSE(std::filesystem::exists(temp / "a"));
        EXPECT_EQ(Testing::ReadFileText(temp / "c"), "A");

        // A missing source is reported as a coded error and leaves no empty target behind.
        EXPECT_THROW(move(temp / "missing", temp / "d"), CodedIoError);
        EXPECT_FALSE(std::filesystem::exists(temp / "d"));
    }
}

} // namespace FileMoveTests
} // namespace Veltor

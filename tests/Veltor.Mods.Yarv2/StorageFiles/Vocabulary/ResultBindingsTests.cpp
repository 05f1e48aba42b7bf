// Every result the file layer builds through a helper, against the result
// of its members made directly: a helper that swaps the value and the
// subject, or picks a neighbouring kind or code, shows here.

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProberHelpers.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ContentList.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileEntryList.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/LayoutCheck.h"
#include "Veltor.Mods.Yarv2/StorageValues/FileLayerResults.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace ResultBindingsTests {

StorageResult Raised(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const StorageException& error) {
        return error.Result();
    }
    throw std::logic_error("nothing was raised");
}

StorageResult Recorded(ItemKind category, ResultKind kind, const std::string& subject, ResultCode code) {
    std::map<ItemKind, StatusTriple> statuses;
    std::map<ItemKind, StorageResult> failures;
    RecordFailure(category, kind, subject, code, statuses, failures);
    return failures.at(category);
}

TEST(ResultBindingsTest, EachHelperBuildsTheResultOfItsMembers) {
    using K = ResultKind;
    using C = ResultCode;
    using I = ItemKind;
    using N = std::nullopt_t;
    constexpr N none = std::nullopt;
    struct Row {
        const char* helper;
        StorageResult built;
        StorageResult expected;
    };
    const auto make = [](K kind, std::optional<I> value, std::optional<std::string> subject, C code) {
        return StorageResult::Create(kind, value, std::move(subject), code);
    };
    const Row rows[] = {
        {"LayoutCheck::EntryFailure", LayoutCheck::EntryFailure(2, "maps", C::NotPresent).Error(),
         make(K::EntryTable, I::Item2, "maps", C::NotPresent)},
        {"FileEntryList::Fail", FileEntryList::Fail(K::Rejected, none, "a.dat", C::RejectedEntry).Error(),
         make(K::Rejected, none, "a.dat", C::RejectedEntry)},
        {"ContentList::Fail", ContentList::Fail(K::Duplicate, I::Item4, "b.map", C::DigestMismatch).Error(),
         make(K::Duplicate, I::Item4, "b.map", C::DigestMismatch)},
        {"StorageResult::Fail", StorageResult::Fail<int32_t>(K::Entry16, I::Item2, "packages", C::NotPresent).Error(),
         make(K::Entry16, I::Item2, "packages", C::NotPresent)},
        {"StorageResult::WithKindAndCode", StorageResult::WithKindAndCode<int32_t>(K::Kind30, C::Expired).Error(),
         make(K::Kind30, none, none, C::Expired)},
        {"StorageResult::Kind25Code15", StorageResult::Kind25Code15(), make(K::Kind25, none, none, C::Code15)},
        {"StorageResult::Kind27Code12", StorageResult::Kind27Code12(), make(K::Kind27, none, none, C::Code12)},
        {"StorageResult::Kind31Code18", StorageResult::Kind31Code18(), make(K::Lease, none, none, C::Conflict)},
        {"FileLayerResults::Kind25Code14", FileLayerResults::Kind25Code14(), make(K::Kind25, none, none, C::Code14)},
        {"FileLayerResults::Kind27Code14", FileLayerResults::Kind27Code14(), make(K::Kind27, none, none, C::Code14)},
        {"FileLayerResults::Kind38Code0", FileLayerResults::Kind38Code0(), make(K::Kind38, none, none, C::None)},
        {"FileLayerResults::Kind0Code0", FileLayerResults::Kind0Code0(), make(K::Cancelled, none, none, C::None)},
        {"FileLayerResults::Kind39Code0", FileLayerResults::Kind39Code0(), make(K::Kind39, none, none, C::None)},
        {"FileLayerResults::Raise",
         Raised([] { FileLayerResults::Raise(K::Kind25, I::Item3, "store.lock", C::Code14); }),
         make(K::Kind25, I::Item3, "store.lock", C::Code14)},
        {"NewStorageException",
         NewStorageException(K::SequenceOrder, I::Item1, "manifest.dat", C::DigestMismatch).Result(),
         make(K::SequenceOrder, I::Item1, "manifest.dat", C::DigestMismatch)},
        {"ReadFailure", ReadFailure(I::Item1, "manifest.dat").Result(),
         make(K::Entry14, I::Item1, "manifest.dat", C::Malformed)},
        {"FailureOutcome", FailureOutcome<int32_t>(K::Entry15, I::Item0, "tail", C::NotPresent).Error(),
         make(K::Entry15, I::Item0, "tail", C::NotPresent)},
        {"RecordFailure", Recorded(I::Item0, K::Entry17, "tail", C::NotPresent),
         make(K::Entry17, I::Item0, "tail", C::NotPresent)},
    };
    for (const Row& row : rows) EXPECT_EQ(row.built, row.expected) << row.helper;
}

} // namespace ResultBindingsTests

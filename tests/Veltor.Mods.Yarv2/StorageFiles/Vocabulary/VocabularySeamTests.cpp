#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/VocabularySeam.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"

#include "../../StorageRecords/Planning/FakeFileLayerState.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace Veltor::Yarv2::Testing;

namespace VocabularySeamTests {

TEST(VocabularySeamTest, AnswersTheValueLayerFromTheVocabulary) {
    const VocabularySeam vocabulary;
    FileLayerSeam::Scope scope(vocabulary);
    const FileLayerSeam& seam = FileLayerSeam::Installed();
    const auto names = WellKnownEntryName::All();

    std::optional<std::string> canonical;
    ItemKind kind = ItemKind::Item0;
    EXPECT_TRUE(seam.ClassifyName("Level.Map", canonical, kind));
    EXPECT_EQ(canonical, "Level.Map");
    EXPECT_EQ(kind, ItemKind::Item4);
    EXPECT_TRUE(seam.ClassifyName(std::string(names[4].Name), canonical, kind));
    EXPECT_EQ(kind, ItemKind::Item2);

    FakeFileLayerState state;
    for (auto& [entry, triple] : state.registry.States)
        triple = StatusTriple(EntryState::State3, EntryPhase::Phase0, ResultCode::None);
    ValueOutcome<EntryTableCheck> table = seam.FirstFailingEntry(2, &state, {}, 0);
    ASSERT_TRUE(table.Succeeded());
    EXPECT_EQ(table.Value().Kind, 2);
    const std::vector<std::pair<ItemKind, std::string>> entries{{ItemKind::Item0, std::string(names[0].Name)},
                                                                {ItemKind::Item0, std::string(names[1].Name)},
                                                                {ItemKind::Item2, std::string(names[3].Name)},
                                                                {ItemKind::Item2, std::string(names[4].Name)}};
    EXPECT_EQ(table.Value().Entries, entries);

    state.registry.States.insert_or_assign(ItemKind::Item0,
                                           StatusTriple(EntryState::State2, EntryPhase::Phase0, ResultCode::None));
    EXPECT_EQ(seam.FirstFailingEntry(1, &state, {}, 0).Error(),
              StorageResult::Create(ResultKind::EntryTable, ItemKind::Item0, std::string(names[0].Name),
                                    ResultCode::NotPresent));
    EXPECT_THROW(seam.FirstFailingEntry(0, &state, {}, 0), ArgumentOutOfRangeError);
}

} // namespace VocabularySeamTests

/*
 * Checks how requests to a store are described and how a session is opened with one. The builders
 * produce operation records whose kind, subject, number and identifier depend on the family:
 * journal records carry a name and number, item records an identifier, and plain ones none of
 * these. Bad arguments are refused while the record is being built, before a store could see it.
 * The session tests use a scripted store that notes the kinds it was asked for and returns a
 * prepared answer or refusal.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/CreationToken.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/Session.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace OperationRecordTests {

// Setting the first and last bytes pins down the byte order and both ends of the text form: 16
// bytes become 32 hex digits, starting with ab and ending with 01.
StorageId SomeId() {
    std::array<uint8_t, 16> bytes{};
    bytes[0] = 0xab;
    bytes[15] = 0x01;
    return StorageId(bytes);
}

const std::string SomeIdText = "ab000000000000000000000000000001";

TEST(OperationRecordTest, JournalBuildersRequireTheNameOfTheirNumber) {
    const std::string name = JournalName::Format(5, SomeId());
    const OperationRecord record = OperationRecord::JournalOp7(name, 5);
    EXPECT_EQ(record.Kind(), 7);
    EXPECT_EQ(record.Subject(), name);
    EXPECT_EQ(record.Number(), 5);
    // The identifier inside the journal name is not copied into the record's own Id, which stays
    // zero for this family.
    EXPECT_TRUE(record.Id().IsZero());
    EXPECT_NE(record.Description().find(name), std::string::npos);

    // The name was formatted for 5, so 6 contradicts it. With -1 the name does not fit either, yet
    // the range error is the one reported. "jn5" fails although its number is 5, because it lacks
    // the full form of a journal name.
    EXPECT_THROW(OperationRecord::JournalOp7(name, 6), ArgumentError);
    EXPECT_THROW(OperationRecord::JournalOp8(name, -1), ArgumentOutOfRangeError);
    EXPECT_THROW(OperationRecord::JournalOp9("jn5", 5), ArgumentError);
    EXPECT_EQ(OperationRecord::JournalOp10(name, 5).Kind(), 10);
}

TEST(OperationRecordTest, TheFileRequestNamesAStoreName) {
    const std::string name = JournalName::Format(3, SomeId());
    const OperationRecord record = OperationRecord::JournalFileKind11(name, 3, "manifest.dat");
    EXPECT_EQ(record.Kind(), 11);
    EXPECT_TRUE(record.Description().ends_with("manifest.dat"));
    // A file name that climbs out through a parent folder is refused when the record is built.
    EXPECT_THROW(OperationRecord::JournalFileKind11(name, 3, "../manifest.dat"), ArgumentError);
}

TEST(OperationRecordTest, PlainKindsCarryNoSubjectNumberOrId) {
    // Pairs the expected kind number with its builder, so a builder that returned a neighbour's
    // kind would be caught.
    const std::vector<std::pair<int32_t, std::function<OperationRecord()>>> builders{
        {0, OperationRecord::Kind0}, {1, OperationRecord::Kind1},   {2, OperationRecord::Kind2},
        {3, OperationRecord::Kind3}, {4, OperationRecord::Kind4},   {5, OperationRecord::Kind5},
        {6, OperationRecord::Kind6}, {21, OperationRecord::Kind21}, {22, OperationRecord::Kind22},
    };
    for (const auto& [kind, build] : builders) {
        SCOPED_TRACE(kind);
        const OperationRecord record = build();
        EXPECT_EQ(record.Kind(), kind);
        EXPECT_FALSE(record.Subject().has_value());
        EXPECT_EQ(record.Number(), 0);
        EXPECT_TRUE(record.Id().IsZero());
        EXPECT_FALSE(record.Description().empty());
    }
}

TEST(OperationRecordTest, ItemBuildersRefuseTheZeroIdAndNameTheirItem) {
    // Kinds 14 and 17 also take a path, so they are wrapped to fit the common signature of one
    // identifier.
    const std::vector<std::pair<int32_t, std::function<OperationRecord(const StorageId&)>>> builders{
        {12, OperationRecord::ItemOp12},
        {13, OperationRecord::ItemOp13},
        {14, [](const StorageId& id) { return OperationRecord::ItemOp14(id, "maps/a.map"); }},
        {15, OperationRecord::ItemOp15},
        {16, OperationRecord::ItemOp16},
        {17, [](const StorageId& id) { return OperationRecord::ItemOp17(id, "maps/a.map"); }},
        {18, OperationRecord::ItemOp18},
        {19, OperationRecord::ItemOp19},
        {20, OperationRecord::ItemOp20},
        {23, OperationRecord::ItemOp23},
    };
    for (const auto& [kind, build] : builders) {
        SCOPED_TRACE(kind);
        try {
            // A default identifier is the zero one. The error must name "id", which for the two
            // wrapped builders also shows that the path was not what they objected to.
            build(StorageId());
            ADD_FAILURE() << "the zero identifier was accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.ParamName(), "id");
        }
        const OperationRecord record = build(SomeId());
        EXPECT_EQ(record.Kind(), kind);
        EXPECT_EQ(record.Id(), SomeId());
        EXPECT_FALSE(record.Subject().has_value());
        EXPECT_EQ(record.Number(), 0);
        EXPECT_NE(record.Description().find(SomeIdText), std::string::npos);
    }
    // What ends the description depends on the kind: the identifier for 23, but the path for 14,
    // where the identifier comes earlier.
    EXPECT_TRUE(OperationRecord::ItemOp23(SomeId()).Description().ends_with(SomeIdText));
    EXPECT_TRUE(OperationRecord::ItemOp14(SomeId(), "maps/a.map").Description().ends_with("maps/a.map"));
    EXPECT_THROW(OperationRecord::ItemOp17(SomeId(), "maps/../a.map"), ArgumentError);
}

TEST(OperationRecordTest, OnlyTheLibrarysTokenMakesRecords) {
    const int other = 0;
    // An ordinary address is refused just like null, so passing some non-null pointer is not
    // enough.
    EXPECT_THROW(CreationToken::Require(&other), InvalidOperationError);
    EXPECT_THROW(CreationToken::Require(nullptr), InvalidOperationError);
    // The description is kept exactly as given here, whereas the named builders compose their own.
    const OperationRecord record = NewOperationRecord(3, std::nullopt, 0, StorageId(), "made");
    EXPECT_EQ(record.Kind(), 3);
    EXPECT_EQ(record.Description(), "made");
}

struct Reply : StoreReply {};

// A store that answers the opening request as it is told and keeps what it
// was asked.
class ScriptedStore : public StoreRequest {
public:
    explicit ScriptedStore(std::optional<StorageResult> refusal) : refusal_(std::move(refusal)) {}
    // The kind is noted before the answer is chosen, so refused requests appear in the list too.
    ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord& request) override {
        asked.push_back(request.Kind());
        if (refusal_) return ValueOutcome<std::shared_ptr<const StoreReply>>::Failure(refusal_);
        return ValueOutcome<std::shared_ptr<const StoreReply>>::Success(reply);
    }
    std::vector<int32_t> asked;
    // One reply object serves all successes, so a test can check by pointer that the session kept
    // this very answer.
    std::shared_ptr<const StoreReply> reply = std::make_shared<Reply>();

private:
    std::optional<StorageResult> refusal_;
};

TEST(SessionTest, OpenSendsTheOpeningRequestAndKeepsTheAnswer) {
    auto store = std::make_shared<ScriptedStore>(std::nullopt);
    const auto opened = Session::Open(store);
    ASSERT_TRUE(opened.Succeeded());
    // Opening sends a single request, of kind 0. The session then has no current entry until one
    // is set.
    EXPECT_EQ(store->asked, std::vector<int32_t>{0});
    EXPECT_EQ(opened.Value()->Store(), store);
    EXPECT_EQ(opened.Value()->Answer(), store->reply);
    EXPECT_TRUE(opened.Value()->IsOpenFor(store.get()));
    EXPECT_FALSE(opened.Value()->Current());
}

TEST(SessionTest, AFailedAnswerComesBackUnchanged) {
    const StorageResult refusal =
        StorageResult::Create(ResultKind::Kind27, ItemKind::Item0, "head", ResultCode::Code14);
    auto store = std::make_shared<ScriptedStore>(refusal);
    const auto opened = Session::Open(store);
    // A store's refusal travels back as a failed outcome with an equal result, while a null store
    // is a caller's mistake and throws.
    ASSERT_FALSE(opened.Succeeded());
    EXPECT_EQ(opened.Error(), refusal);
    EXPECT_THROW(Session::Open(nullptr), ArgumentNullError);
}

} // namespace OperationRecordTests

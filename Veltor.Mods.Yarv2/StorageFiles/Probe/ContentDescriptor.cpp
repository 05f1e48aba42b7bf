#include "Veltor.Mods.Yarv2/StorageFiles/Probe/ContentDescriptor.h"

#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

ContentDescriptor::ContentDescriptor(std::shared_ptr<const Table> table, std::shared_ptr<const StorageClock> clock)
    : table_(std::move(table)), clock_(std::move(clock)) {
    if (!table_) throw ArgumentNullError("table");
    if (!clock_) throw ArgumentNullError("clock");
}

const std::shared_ptr<const ContentDescriptor::Table>& ContentDescriptor::ProductionTable() {
    static const std::shared_ptr<const Table> table = std::make_shared<const Table>();
    return table;
}

ValueOutcome<std::shared_ptr<ContentBundle>> ContentDescriptor::Check(std::string_view contentDigest,
                                                                      const Deadline& deadline,
                                                                      const CancellationSource* cancellation) const {
    using Outcome = ValueOutcome<std::shared_ptr<ContentBundle>>;
    deadline.ThrowIfExpired(clock_.get());
    if (cancellation != nullptr && cancellation->IsCancellationRequested())
        return StorageResult::WithKindAndCode<std::shared_ptr<ContentBundle>>(ResultKind::Cancelled, ResultCode::None);
    if (!IsHex64(contentDigest))
        return StorageResult::WithKindAndCode<std::shared_ptr<ContentBundle>>(ResultKind::Rejected,
                                                                              ResultCode::Malformed);
    const auto known = table_->find(contentDigest);
    if (known == table_->end())
        return StorageResult::WithKindAndCode<std::shared_ptr<ContentBundle>>(ResultKind::Rejected,
                                                                              ResultCode::DigestMismatch);
    return Outcome::Success(
        std::make_shared<ContentBundle>(known->second.Statuses, known->second.Failures, ContentBundle::ItemList{}));
}

} // namespace Veltor::Yarv2

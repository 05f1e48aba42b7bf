#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"

namespace Veltor::Yarv2 {

RecordHash& RecordHash::Add(const ContentDigestRecord& record) noexcept {
    return Add(record.Kind()).Add(record.FirstDigest()).Add(record.SecondDigest()).Add(record.Number());
}

RecordHash& RecordHash::Add(const RecordFootprint& footprint) noexcept {
    return Add(footprint.EncodedLength()).Add(footprint.TextBytes()).Add(footprint.TextCount());
}

RecordHash& RecordHash::Add(const MapSummary& summary) noexcept {
    return Add(summary.FirstName())
        .Add(summary.SecondName())
        .Add(summary.Categories())
        .Add(summary.ThirdName())
        .Add(summary.Number())
        .Add(summary.Entries().size())
        .Add(summary.Cells().size());
}

} // namespace Veltor::Yarv2

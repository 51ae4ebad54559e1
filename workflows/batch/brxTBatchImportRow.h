#pragma once

#include <QString>

#include <array>
#include <optional>

// One row waiting to be imported into the internal batch database: BID and BD1 to BD9,
// each a text of at most MaxValueLength characters, or null.
struct brxTBatchImportRow
{
    static constexpr int ValueCount = 10;
    static constexpr int MaxValueLength = 255;

    std::array<std::optional<QString>, ValueCount> FValues; // FValues[0] is BID

    // AValue cut to MaxValueLength characters.
    void Set(int AIndex, const QString &AValue) { FValues[AIndex] = AValue.left(MaxValueLength); }

    bool operator==(const brxTBatchImportRow &) const = default;
};

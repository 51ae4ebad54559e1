/*
 * Produces the body names for the camera box, each list in its own order. The string-list
 * functions do the work, from the ordinal range or from a fixed array, and the combo box overloads
 * run them on a temporary list and add the result.
 */
#include "camera/core/brxBodyLists.h"

#include "camera/core/brxTBody.h"

#include <QComboBox>

#include <span>

namespace {

constexpr brxTBody NikonVideoBodies[] = {
    brxNikon1V3,   brxNikonD4,    brxNikonD4S,   brxNikonD5,    brxNikonD500,  brxNikonD600,  brxNikonD610,
    brxNikonD750,  brxNikonD800,  brxNikonD800E, brxNikonD810,  brxNikonD810A, brxNikonD5100, brxNikonD5200,
    brxNikonD5300, brxNikonD5500, brxNikonD7000, brxNikonD7100, brxNikonD7200,
};

// Grouped by model line rather than by ordinal, as the camera box has always shown them.
constexpr int CanonOrder[] = {
    44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62,
    64, 63, 70, 68, 72, 66, 69, 67, 73, 74, 71, 76, 75, 65, 77, 78, 79, 80, 81,
    82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98,
};
// Catches a body added to the enum but not to this order. Only the count is compared, so each
// Canon ordinal must be listed exactly once.
static_assert(std::size(CanonOrder) == brxBodyCount - brxFirstCanonBody);

// Serves both arrays, one of enum values and one of plain ordinals. Callers name T explicitly
// because it cannot be deduced from an array passed as a span.
template <typename T> void Append(QStringList &AList, std::span<const T> ABodies)
{
    for (const T body : ABodies)
        AList.append(ConvertBodyToString(static_cast<brxTBody>(body)));
}

// The parameter's type selects the QStringList overload when a caller passes the address of an
// overloaded name.
void AppendToCombo(QComboBox &ACombo, void (*AFill)(QStringList &))
{
    QStringList names;
    AFill(names);
    ACombo.addItems(names);
}

} // namespace

void AddNikonBodiesAll(QStringList &AList)
{
    // Relies on the Nikon bodies filling the ordinals from 0 up to the first Canon body without a
    // gap.
    for (int body = 0; body < brxFirstCanonBody; ++body)
        AList.append(ConvertBodyToString(static_cast<brxTBody>(body)));
}

void AddNikonBodiesVideoOnly(QStringList &AList)
{
    Append<brxTBody>(AList, NikonVideoBodies);
}

void AddCanonBodiesAll(QStringList &AList)
{
    Append<int>(AList, CanonOrder);
}

void AddNikonBodiesAll(QComboBox &ACombo)
{
    AppendToCombo(ACombo, &AddNikonBodiesAll);
}

void AddNikonBodiesVideoOnly(QComboBox &ACombo)
{
    AppendToCombo(ACombo, &AddNikonBodiesVideoOnly);
}

void AddCanonBodiesAll(QComboBox &ACombo)
{
    AppendToCombo(ACombo, &AddCanonBodiesAll);
}

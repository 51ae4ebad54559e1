/*
 * Translates between a camera body's ordinal, its display name and its maker. One name table,
 * indexed by ordinal, serves both directions: a body reads its slot directly, and a name is
 * searched for until a slot matches, whose index is then the body. The maker is not stored
 * anywhere; it follows from which side of the first Canon ordinal the body lies on. All three
 * conversions therefore depend on the enum order, and the table has to list its names in exactly
 * that order. Nothing here changes state, so the functions can be called in any order.
 */
#include "camera/core/brxTBody.h"

#include <array>

namespace {

// Display names by ordinal.
constexpr std::array<const char *, brxBodyCount> BodyNames = {
    "Nikon 1V3",                         // brxNikon1V3
    "Nikon Df",                          // brxNikonDf
    "Nikon D3",                          // brxNikonD3
    "Nikon D3S",                         // brxNikonD3S
    "Nikon D3X",                         // brxNikonD3X
    "Nikon D4",                          // brxNikonD4
    "Nikon D4S",                         // brxNikonD4S
    "Nikon D40",                         // brxNikonD40
    "Nikon D40X",                        // brxNikonD40X
    "Nikon D5",                          // brxNikonD5
    "Nikon D60",                         // brxNikonD60
    "Nikon D80",                         // brxNikonD80
    "Nikon D90",                         // brxNikonD90
    "Nikon D200",                        // brxNikonD200
    "Nikon D300",                        // brxNikonD300
    "Nikon D300S",                       // brxNikonD300S
    "Nikon D500",                        // brxNikonD500
    "Nikon D6",                          // brxNikonD6
    "Nikon D600",                        // brxNikonD600
    "Nikon D610",                        // brxNikonD610
    "Nikon D700",                        // brxNikonD700
    "Nikon D750",                        // brxNikonD750
    "Nikon D780",                        // brxNikonD780
    "Nikon D800",                        // brxNikonD800
    "Nikon D800E",                       // brxNikonD800E
    "Nikon D810",                        // brxNikonD810
    "Nikon D810A",                       // brxNikonD810A
    "Nikon D850",                        // brxNikonD850
    "Nikon D5000",                       // brxNikonD5000
    "Nikon D5100",                       // brxNikonD5100
    "Nikon D5200",                       // brxNikonD5200
    "Nikon D5300",                       // brxNikonD5300
    "Nikon D5500",                       // brxNikonD5500
    "Nikon D5600",                       // brxNikonD5600
    "Nikon D7000",                       // brxNikonD7000
    "Nikon D7100",                       // brxNikonD7100
    "Nikon D7200",                       // brxNikonD7200
    "Nikon D7500",                       // brxNikonD7500
    "Nikon Z5",                          // brxNikonZ5
    "Nikon Z50",                         // brxNikonZ50
    "Nikon Z6",                          // brxNikonZ6
    "Nikon Z6II",                        // brxNikonZ6II
    "Nikon Z7",                          // brxNikonZ7
    "Nikon Z7II",                        // brxNikonZ7II
    "1D Mark III",                       // brxCanon1DMark3
    "1Ds Mark III",                      // brxCanon1DsMark3
    "40D",                               // brxCanon40D
    "450D/Rebel Xsi/Kiss X2",            // brxCanon450D
    "1000D/Rebel XS/Kiss F",             // brxCanon1000D
    "50D",                               // brxCanon50D
    "5D Mark II",                        // brxCanon5DMark2
    "500D/Rebel T1i/Kiss X3",            // brxCanon500D
    "7D",                                // brxCanon7D
    "1D Mark IV",                        // brxCanon1DMark4
    "550D/Rebel T2i/Kiss X4",            // brxCanon550D
    "60D",                               // brxCanon60D
    "600D/Rebel T3i",                    // brxCanon600D
    "1100D/Rebel T3",                    // brxCanon1100D
    "5D Mark III",                       // brxCanon5DMark3
    "650D/Rebel T4i",                    // brxCanon650D
    "1D X",                              // brxCanon1DX
    "6D",                                // brxCanon6D
    "1D C",                              // brxCanon1DC
    "100D/Kiss X7/REBEL SL1",            // brxCanon100D
    "700D/Kiss X7i/REBEL T5i",           // brxCanon700D
    "750D/REBEL T6i/Kiss X8i",           // brxCanon750D
    "760D/T6s/8000D",                    // brxCanon760D
    "800D/Rebel T7i/Kiss X9i",           // brxCanon800D
    "1200D/Kiss X70/T5/Hi",              // brxCanon1200D
    "1300D/X80/T6",                      // brxCanon1300D
    "70D",                               // brxCanon70D
    "80D",                               // brxCanon80D
    "7D Mark II",                        // brxCanon7DMark2
    "77D/9000D",                         // brxCanon77D
    "5D Mark IV",                        // brxCanon5DMark4
    "5DS/5DS R",                         // brxCanon5DS
    "1D X Mark II",                      // brxCanon1DXMark2
    "6D Mark II",                        // brxCanon6DMark2
    "200D/Rebel SL2/Kiss X9",            // brxCanon200D
    "M50/Kiss M",                        // brxCanonM50
    "M100",                              // brxCanonM100
    "1500D/2000D/Rebel T7/Kiss X90",     // brxCanon1500D
    "3000D/4000D/Rebel T100",            // brxCanon3000D
    "R",                                 // brxCanonR
    "RP",                                // brxCanonRP
    "250D/Rebel SL3/Kiss X10/200D MkII", // brxCanon250D
    "M6 Mark II",                        // brxCanonM6Mk2
    "90D",                               // brxCanon90D
    "M200",                              // brxCanonM200
    "M50 Mark II",                       // brxCanonM50Mark2
    "R5",                                // brxCanonR5
    "R6",                                // brxCanonR6
    "850D/Rebel T8i/Kiss X10i",          // brxCanonT8i
    "Ra",                                // brxCanonRa
    "1D X Mark III",                     // brxCanon1DXMark3
    "R10",                               // brxCanonR10
    "R7",                                // brxCanonR7
    "R6 Mark II",                        // brxCanonR6MarkII
    "R3",                                // brxCanonR3
};

} // namespace

// The result is also the key that ConvertStringToBody accepts, so a name obtained here converts
// back to the same body as long as the names stay distinct. Changing a display name therefore also
// changes which text a CONNECT command must carry.
QString ConvertBodyToString(brxTBody ABody)
{
    // The bounds-checked at() throws std::out_of_range for an ordinal of 99 or more, which a cast
    // from a stored number could produce. A table with too few names would still compile, leaving
    // null pointers in the last slots, so a new body needs its name added together with its enum
    // value and the count.
    return QString::fromLatin1(BodyNames.at(ABody));
}

// The camera thread's CONNECT handling relies on the empty result to refuse an unknown body
// instead of opening a session for a different one. The whole display name is needed: "40D" gives
// ordinal 46, but "450D" alone gives none, because that entry reads "450D/Rebel Xsi/Kiss X2".
std::optional<brxTBody> ConvertStringToBody(const QString &AName)
{
    // Comparing complete strings keeps names that begin alike apart: "Nikon D5" stops at index 9
    // and "Nikon D500" at index 16. The index is cast straight to the enum, which works only
    // because the ordinals run from 0 to 98 without gaps.
    for (int i = 0; i < brxBodyCount; ++i)
        if (AName == QLatin1String(BodyNames[i]))
            return static_cast<brxTBody>(i);
    return std::nullopt;
}

// Works by position alone, so a Nikon body added after the Canon block would be reported as Canon.
brxTManufacturer ConvertBodyToManufacturer(brxTBody ABody)
{
    // The boundary is ordinal 44: brxNikonZ7II at 43 is still Nikon, and brxCanon1DMark3 at 44 is
    // the first Canon. There is no upper check, so unlike the name lookup a value past the last
    // body does not throw but counts as Canon.
    return ABody < brxFirstCanonBody ? brxNikon : brxCanon;
}

/*
 * Turns a maker's raw return code into the command's outcome fields and carries tagged result
 * values over to a list of the caller's.
 */
#include "camera/core/brxTCommand.h"

#include "camera/core/brxEdsErrors.h"
#include "camera/core/brxNikonErrors.h"

void brxTCommand::SetErrorCode(qint32 AValue)
{
    FErrorCode = AValue;
    // The busy code depends on the maker: 129 marks a Canon command busy, while on a Nikon command
    // it is a plain failure.
    switch (FManufacturer) {
    case brxCanon:
        FSuccess = AValue == 0;
        FDeviceBusy = AValue == CanonBusyCode;
        FErrorDesc = GetEdsErrorName(AValue);
        break;
    case brxNikon:
        FSuccess = AValue == 0;
        FDeviceBusy = AValue == NikonBusyCode;
        if (auto text = GetNikonErrorText(AValue))
            FErrorDesc = *text;
        break;
    }
}

void brxTCommand::ResValListAddClump(const QString &AValue, qint32 ANikonIndex)
{
    FResValList2.Add(AValue, brxTResValListAddon{ANikonIndex});
}

void brxTCommand::CopyResValListClumpstoStrings(brxTClumpList &ADestStrings) const
{
    for (int i = 0; i < FResValList2.Count(); ++i) {
        const auto &entry = FResValList2.At(i);
        ADestStrings.Add(entry.FText, entry.FAddon);
    }
}

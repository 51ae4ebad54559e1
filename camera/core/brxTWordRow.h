#pragma once

#include "camera/core/brxTCommand.h"

#include <QLatin1String>

// One row of a driver's word table: a command word and the member of AOwner that carries
// it out.
template <class Owner> struct brxTWordRow
{
    QLatin1String FWord;
    void (Owner::*FMethod)(brxTCommand &);

    // Runs on AOwner the member of the row in ARows whose word is ACmd's; false when no
    // row has it.
    template <class Rows> static bool Run(Owner &AOwner, const Rows &ARows, brxTCommand &ACmd)
    {
        for (const brxTWordRow &row : ARows) {
            if (ACmd.FCommand == row.FWord) {
                (AOwner.*row.FMethod)(ACmd);
                return true;
            }
        }
        return false;
    }
};

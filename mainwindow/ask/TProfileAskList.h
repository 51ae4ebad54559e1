#pragma once

#include "mainwindow/ask/TAskList.h"

// The profile's view of the Ask fields, built in step with the Ask tab's list: the fields
// with the title, letter case and allowed characters a profile may give them.
class TProfileAskList : public TAskList
{
public:
    QString FTitle;
    TAskItemCharCase FTextCase = TAskItemCharCase::aiccNone;
    QString FAllowableChars;
};

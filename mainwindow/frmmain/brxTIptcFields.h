#pragma once

#include <QString>

#include <span>

class TfrmMain;
class TsEdit;
class brxTCaptureStorage;

// One IPTC text of the Metadata tab: its edit, the profile key that keeps it and the
// capture storage's value that the filing copies it into.
struct brxTIptcField
{
    const char *FName;    // the edit's name
    const char *FCaption; // its label
    const char *FProfileKey;
    TsEdit *TfrmMain::*FEdit;
    QString brxTCaptureStorage::*FStorageValue;
};

// The thirteen IPTC texts, in the order the profile keeps them.
class brxTIptcFields
{
public:
    static std::span<const brxTIptcField> All();
};

#pragma once

#include "camera/controller/brxTCamCommandCatalogue.h"

#include <QtGlobal>

#include <span>

// How a setting of the camera panel follows its row's pattern.
enum brxTCamSettingFlag : quint16
{
    csfNone = 0,
    csfTranslated = 1u << 0,      // list entries pass through the translation store
    csfGetIdx = 1u << 1,          // a value answer selects only an index inside the list
    csfClumps = 1u << 2,          // entries carry the camera's own value code, which is sent back
    csfFlash = 1u << 3,           // needs the built-in flash; every answer ends in the flash rule
    csfRefreshFirst = 1u << 4,    // the flash rule runs before the choice is sent
    csfSelectUnlessNone = 1u << 5, // a value answer of -1 leaves the selection alone
    csfValueIgnored = 1u << 6,    // value answers change nothing on the panel
    csfSendIndexOnly = 1u << 7,   // the set carries the index alone
};

// What a row does beyond the pattern; the panel handles these by name.
enum class brxTCamSettingSpecial : quint8
{
    None,
    ShutterSpeed,
    ExposureMode,
    ISO,
    SaveMedia,
    ImageType,
    ImageSize,
};

// One setting of the camera panel: its drop-down list, the controller events that fill
// and select it, the camera's change notices that re-query it, and the word a user's
// choice sends. Every setting follows one pattern:
//   list answer  -> fill the list (translated or with value codes) and select the current entry
//   value answer -> select the entry
//   change notice -> queue the value query (the list query for a list-change notice)
//   user choice  -> queue the set word with the entry's index (or value code) and its text
struct brxTCamSettingRow
{
    const char *FControl;
    brxTCamCommandSignal FListEvent;
    brxTCamCommandSignal FValueEvent;
    brxTCamCommandSignal FSetEvent;     // null: the completion of a set changes nothing
    brxTCamSimpleSignal FValueChange;   // null: the camera reports no change of the value
    brxTCamSimpleSignal FListChange;    // null: the camera reports no change of the list
    const char *FListWord;
    const char *FValueWord;
    const char *FSetWord;
    quint16 FFlags;
    brxTCamSettingSpecial FSpecial;

    bool Has(brxTCamSettingFlag AFlag) const { return (FFlags & AFlag) != 0; }

    // The 23 settings of the Body and Flash panels.
    static std::span<const brxTCamSettingRow> All();
    static const brxTCamSettingRow *Find(const QString &AControl);
};

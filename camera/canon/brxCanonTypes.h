#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class brxTCommand;

// The vocabulary in which the Canon driver shows and sets camera settings: each table turns
// the camera library's 32-bit property value (the code) into the text the camera panel
// lists, and a chosen text back into the code sent to the camera. Texts compare exactly,
// with case; the negative compensation texts start with an en dash.
//
// 0xFFFFFFFF is the camera's "not valid" value; the reverse lookups of ISO, Tv, Av,
// compensation and exposure mode give it for a text they do not know.

inline constexpr quint32 brxEdsNotValid = 0xFFFFFFFFu;

QString EdsISOToText(quint32 ACode);
quint32 EdsTextToISO(const QString &AText);

// The twins: some texts stand for two codes, one for half steps and one for one-third
// steps; AThirdSteps picks which.
QString EdsTvToText(quint32 ACode);
quint32 EdsTextToTv(const QString &AText, bool AThirdSteps);

QString EdsAvToText(quint32 ACode);
quint32 EdsTextToAv(const QString &AText, bool AThirdSteps);

QString EdsCompToText(quint32 ACode);
quint32 EdsTextToComp(const QString &AText);

QString EdsAEModeToText(quint32 ACode);
quint32 EdsTextToAEMode(const QString &AText);

// An unknown white-balance text gives 0, the code of "Auto".
QString EdsWBToText(quint32 ACode);
quint32 EdsTextToWB(const QString &AText);

// An unknown save-target text gives 0 (no save target).
QString EdsSaveToToText(quint32 ACode);
quint32 EdsTextToSaveTo(const QString &AText);

// The name under which the camera library publishes a property id.
QString EdsPropIDToText(quint32 APropID);

// The 8-bit characters up to the first zero byte, at most AMaxCount + 1 of them, each byte
// taken as one character (Latin-1).
QString EdsCharsToText(const char *AChars, int AMaxCount);

// The fixed shutter-speed and aperture lists shown when the camera offers no choice.
const QStringList &FallbackTvList();
const QStringList &FallbackAvList();
// Replace the command's result list with those lists.
void AddFallbackTvList(brxTCommand &ACmd);
void AddFallbackAvList(brxTCommand &ACmd);

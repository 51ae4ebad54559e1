#pragma once

#include "camera/core/brxTBody.h"

#include <QString>
#include <QStringList>

#include <optional>

// The fixed lists the camera panel picks from on a Canon body, by body where the bodies
// differ, and the image-quality vocabulary that turns the camera's 32-bit image-quality
// code into an entry of those lists and back.

// The exposure modes a body offers from the computer; empty for a body without a list.
QStringList GetPickList_ExposureMode(brxTBody ABody);
// The exposure-mode code of a pick-list entry, letters compared without regard to case.
std::optional<quint32> ExposureModeFromPickList(const QString &AEntry);

QStringList GetPickList_ExposureDelay();
QStringList GetPickList_SaveMedia();

// The image qualities of a body, in the order the panel lists them; empty for a body
// without a list.
QStringList GetPickList_ImageQualityFormat(brxTBody ABody);
// The code of an image-quality text: the general texts first, then the single-digit
// series' texts; 0 for a text in neither.
quint32 ImageQualityFromText(const QString &AText);
// The text of a code in the body's vocabulary (the single-digit series have their own);
// empty when the vocabulary lacks the code.
QString ImageQualityToText(quint32 ACode, brxTBody ABody);

// The live-view zoom entries, "<zoom value>: <caption>", the same for every body.
QStringList GetPickList_LiveViewZoom();
// The zoom value before the ":" of an entry; 0 when it has none.
quint32 ZoomValueFromList(const QString &AEntry);

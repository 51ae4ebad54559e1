#pragma once

#include "camera/core/brxTBody.h"

#include <QString>

// The Nikon driver's tables: which module file drives a body, the event words of the
// module's events, and the file types of its downloads.
namespace brxNikonTypes {

// The module file of ABody relative to the body's folder ("Type0022.md3"; "Old/D40_Mod.md3"
// for the older variant where one exists, else AOld is ignored); empty for a body no
// module drives.
QString ModuleFile(brxTBody ABody, bool AOld);

// The Z series: Nikon Z5, Z50, Z6, Z6II, Z7 and Z7II.
bool IsZBody(brxTBody ABody);

// The bodies with movie-mode exposure settings, which the exposure words address while
// live view runs in movie mode.
bool IsMovieBody(brxTBody ABody);

// The word a module event raises: its name, or "MOD_" and the number in decimal.
QString ModuleEventWord(quint32 AEvent);

// The word a value change of a source capability raises; empty for a capability whose
// change the program does not follow.
QString ValueChangeWord(quint32 ACapability);

// The extension of a downloaded file of this data type, without a point; empty for a
// type other than JPEG, TIFF and NEF.
QString FileExtension(quint32 AFileDataType);

} // namespace brxNikonTypes

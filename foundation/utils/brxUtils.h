#pragma once

#include "foundation/delphi/DelphiColor.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QFontMetrics;
class QWidget;

// Routines shared by the whole program. They keep no state. Paths use "/" as the
// separator: the routines named after the backslash work on "/".

// --- text and list routines -------------------------------------------------------------

// AIndex when it lies within the list (a negative index included); an index past the end
// gives the last item, or -1 for an empty list. Past the end of a list of two or more items
// the index was once handed back unchanged, which is no item at all: callers index with
// the result, so it always names an item.
int SafeItemIndex(const QStringList &AList, int AIndex);
int SafeItemIndex(int ACount, int AIndex);
// AIndex when it is not past the end of the list, else 0.
int ItemIndexOrFirst(const QStringList &AList, int AIndex);
int ItemIndexOrFirst(int ACount, int AIndex);
// Selects the first item equal to AText, else the first equal to AFallback, else none.
void SelectComboText(QComboBox *ACombo, const QString &AText, const QString &AFallback);
// True when an item of the comma text (commas and blanks separate, double quotes group)
// is in ABaseList, letter case ignored.
bool IsAnyOfListInBaseList(const QString &ACommaText, const QStringList &ABaseList);
// The items of a comma text: commas and blanks separate items, double quotes group them
// ("" inside quotes is one quote).
QStringList SplitCommaText(const QString &ACommaText);
// Splits at every comma and trims each piece; a comma at the very end adds no last item.
QStringList SplitCommaList(const QString &AText);
void PrefixListItems(const QString &APrefix, QStringList &AList);
QString TrimLower(const QString &AText);
QString QuoteSQLString(const QString &AText);
QString BoolToTrueFalse(bool AValue);
bool TrueFalseToBool(const QString &AText);
// "0.004", "1/250": a number, or the quotient of the trimmed numbers around the first "/".
// Uses "." whatever the locale. Throws delphi::EConvertError for text that does not
// convert and for a zero denominator.
double FractionToFloat(const QString &AText);
QString ColorToHexRGB(delphi::TColor AColor);
int HalfDifference(int A, int B);
// Breaks the trimmed text into lines narrower than AWidth, between any two characters,
// each line at least one character. An empty text gives no lines.
QStringList WrapTextToWidth(const QFontMetrics &AMetrics, const QString &AText, int AWidth);
QString SanitizeFileName(const QString &AText);
void SanitizeFileNameInPlace(QString &AText);
// The characters a file name may not hold: " * , / : ; < > ? \ |
bool IsFileNameSpecialChar(QChar AChar);

// --- path routines -------------------------------------------------------------------------

// The trimmed path ending in "/"; the empty path becomes "/".
QString AddTrailingBackslash(const QString &APath);
// Removes one final "/".
QString RemoveTrailingBackslash(const QString &APath);
// Trims the path and collapses every "//" to "/"; a one-character path is left alone.
void CollapseDoubleBackslashes(QString &APath);
// The file's folder, its name without the extension, and ASuffix: "/img/A.tiff" with
// ".xmp" gives "/img/A.xmp"; a name without extension gets the suffix appended.
QString MakeSiblingFileName(const QString &AFilePath, const QString &ASuffix);

// --- byte and version routines ---------------------------------------------------------------

std::uint16_t ByteSwap16(std::uint16_t AValue);
std::uint32_t ByteSwap32(std::uint32_t AValue);
// "major.minor.release.build" of the version marker the program's executables carry; ""
// for a file without one.
QString GetFileVersionFull(const QString &AFilePath);
// "major.minor" of the same marker; "" for a file without one.
QString GetFileVersionShort(const QString &AFilePath);

// --- desktop services -----------------------------------------------------------------------

// The display scale level 0..3 of the primary screen's logical DPI.
int GetDpiScaleLevel();
// 0 below 120 DPI, 1 up to 143, 2 up to 191, 3 from 192.
int DpiToScaleLevel(int ADpi);
// Whether this process may manage system services: true when it runs as root. A named
// remote machine is never reachable.
bool HasServiceManagerAccess(const QString &AMachineName = QString());
// Folder ids of the desktop's special folders.
enum class TSpecialFolder
{
    Desktop,
    Documents,
    Pictures,
    Music,
    Videos,
    AppData,
    LocalAppData
};
// The folder of that id, created when ACreate is set; "" when unknown.
QString GetSpecialFolderPath(TSpecialFolder AFolder, bool ACreate);
QString GetMyDocumentsFolder();
// Starts AProgram with administrator rights through pkexec (the desktop's elevation
// prompt), AParameters split into arguments as a command line is; never through a shell.
// False when pkexec is missing or the start failed.
bool RunElevated(QWidget *AOwner, const QString &AProgram, const QString &AParameters);
// Deletes the folders with their contents, to the desktop's trash when AToRecycleBin is
// set. Empty entries are skipped; failures are not reported.
void DeleteFolders(QWidget *AOwner, const QStringList &AFolders, bool AToRecycleBin);
// Moves a file to the desktop's trash; false when it is not a file or the move failed.
bool DeleteFileToRecycleBin(const QString &AFilePath);
// Starts the program of a command line ("program arg "quoted arg"") without waiting and
// without a shell. Returns whether the process started; callers may ignore it.
bool LaunchProgram(const QString &ACommandLine);
// The same with the program and its arguments apart.
bool LaunchProgram(const QString &AProgram, const QStringList &AArguments);

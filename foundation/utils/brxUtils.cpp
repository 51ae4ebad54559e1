/*
 * Holds independent helpers: picking list items, splitting comma lists, converting values,
 * wrapping text by pixel width, shaping file names and paths, reading the version out of a built
 * file, and desktop tasks such as starting programs or using the trash. They share no changing
 * state, so they can be called in any order. Paths are separated by "/" throughout, also in the
 * functions whose names speak of backslashes. The desktop tasks report failure by their return
 * value, except DeleteFolders, which reports nothing.
 */
#include "foundation/utils/brxUtils.h"

#include "foundation/delphi/DelphiErrors.h"
#include "foundation/delphi/DelphiNumberText.h"
#include "foundation/delphi/DelphiText.h"

#include "vantorix_version.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QtEndian>

#include <unistd.h>

#include <cmath>

// Linux executables have no version resource: every program built from this tree carries
// this marker, which GetFileVersionFull finds in the file. "used" keeps it in the binary
// although nothing reads it in memory.
extern "C" __attribute__((used)) const char brxFileVersionMarker[] =
    "VANTORIX-FILE-VERSION:" VANTORIX_VERSION_FULL;

namespace {

constexpr char16_t FileNameSpecialChars[] = u"\"*,/:;<>?\\|";

} // namespace

// Only the upper end is limited: with 5 items, 7 becomes 4 and -1 stays -1. With no items, any
// index from 0 up becomes -1.
int SafeItemIndex(int ACount, int AIndex)
{
    return AIndex <= ACount - 1 ? AIndex : ACount - 1;
}

int SafeItemIndex(const QStringList &AList, int AIndex)
{
    return SafeItemIndex(static_cast<int>(AList.size()), AIndex);
}

// Past the end this goes to the first item, where SafeItemIndex goes to the last. With no items it
// still gives 0, so the result is a position only when the list has items; negative indexes pass
// unchanged.
int ItemIndexOrFirst(int ACount, int AIndex)
{
    return AIndex <= ACount - 1 ? AIndex : 0;
}

int ItemIndexOrFirst(const QStringList &AList, int AIndex)
{
    return ItemIndexOrFirst(static_cast<int>(AList.size()), AIndex);
}

void SelectComboText(QComboBox *ACombo, const QString &AText, const QString &AFallback)
{
    const auto exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
    int index = ACombo->findText(AText, exact);
    if (index < 0)
        index = ACombo->findText(AFallback, exact);
    // When neither text is in the list the index is -1, which leaves the combo box without a
    // selection.
    ACombo->setCurrentIndex(index);
}

// Blanks separate items just as commas do, unless the item is quoted: a b,"c, d" gives the three
// items a, b and c, d. Characters up to code 32 count as blanks, so tabs and line breaks separate
// too.
QStringList SplitCommaText(const QString &ACommaText)
{
    QStringList items;
    const auto isBlank = [](QChar c) { return c.unicode() <= 32; };
    qsizetype i = 0;
    const qsizetype n = ACommaText.size();
    while (i < n && isBlank(ACommaText.at(i)))
        ++i;
    while (i < n) {
        QString item;
        if (ACommaText.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (ACommaText.at(i) == QLatin1Char('"')) {
                    // A doubled quote inside a quoted item stands for one quote: "a""b" gives a"b.
                    // Without a closing quote the item runs to the end of the text.
                    if (i + 1 < n && ACommaText.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += ACommaText.at(i++);
            }
        } else {
            // A quote counts as a delimiter only at the start of an item, so ab"c keeps its quote.
            // An item that starts at a comma stays empty, which is how a,,b gets its empty middle
            // item.
            while (i < n && ACommaText.at(i) != QLatin1Char(',') && !isBlank(ACommaText.at(i)))
                item += ACommaText.at(i++);
        }
        items.append(item);
        while (i < n && isBlank(ACommaText.at(i)))
            ++i;
        // Taking the comma here keeps the outer loop moving after an empty item, which consumed no
        // character of its own.
        if (i < n && ACommaText.at(i) == QLatin1Char(',')) {
            ++i;
            // Only a comma that ends the text names an empty last item ("a,"); blanks
            // after it ("a, ") do not.
            if (i == n)
                items.append(QString());
            while (i < n && isBlank(ACommaText.at(i)))
                ++i;
        }
    }
    return items;
}

// Whole items are compared, ignoring case. An empty or blank text has no items and gives false.
bool IsAnyOfListInBaseList(const QString &ACommaText, const QStringList &ABaseList)
{
    const QStringList items = SplitCommaText(ACommaText);
    for (const QString &item : items) {
        if (ABaseList.contains(item, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Unlike SplitCommaText, this splits at commas alone and treats quotes and inner blanks as
// ordinary text: "a b, c," gives "a b" and "c".
QStringList SplitCommaList(const QString &AText)
{
    if (AText.isEmpty())
        return {};
    QStringList pieces = AText.split(QLatin1Char(','));
    // One comma at the end closes the last item and does not open another, so "," gives one empty
    // item and "a,," gives "a" and an empty one.
    if (AText.endsWith(QLatin1Char(',')))
        pieces.removeLast();
    for (QString &piece : pieces)
        piece = delphi::Trim(piece);
    return pieces;
}

void PrefixListItems(const QString &APrefix, QStringList &AList)
{
    for (QString &item : AList)
        item.prepend(APrefix);
}

QString TrimLower(const QString &AText)
{
    return delphi::LowerCase(delphi::Trim(AText));
}

QString QuoteSQLString(const QString &AText)
{
    QString doubled = AText;
    // Inner quotes are doubled before the outer ones are added; in the other order the outer ones
    // would be doubled too. The text it's becomes 'it''s'.
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString BoolToTrueFalse(bool AValue)
{
    return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

bool TrueFalseToBool(const QString &AText)
{
    // The text is not trimmed, so "TRUE" is true but " true" is false, as is any other word.
    return delphi::LowerCase(AText) == QLatin1String("true");
}

double FractionToFloat(const QString &AText)
{
    // The first slash divides the text: " 3 / 4" gives 0.75, as both parts are trimmed. A text
    // without a slash goes to StrToFloat as it is.
    const qsizetype slash = AText.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return delphi::StrToFloat(AText);
    const double numerator = delphi::StrToFloat(delphi::Trim(AText.left(slash)));
    const double denominator = delphi::StrToFloat(delphi::Trim(AText.mid(slash + 1)));
    // Checked because a floating-point division by zero would quietly give infinity or NaN.
    if (denominator == 0.0)
        throw delphi::EConvertError(QStringLiteral("'%1' has a zero denominator").arg(AText));
    return numerator / denominator;
}

QString ColorToHexRGB(delphi::TColor AColor)
{
    // Each channel is padded to two digits, so red 255, green 128 and blue 10 give FF800A.
    return QStringLiteral("%1%2%3")
        .arg(delphi::GetRValue(AColor), 2, 16, QLatin1Char('0'))
        .arg(delphi::GetGValue(AColor), 2, 16, QLatin1Char('0'))
        .arg(delphi::GetBValue(AColor), 2, 16, QLatin1Char('0'))
        .toUpper();
}

int HalfDifference(int A, int B)
{
    // Integer division drops the fraction towards zero: 5 and 2 give 1, 2 and 5 give -1.
    return (A - B) / 2;
}

// Lines break between characters, not words, and blanks at a break are kept. Joined together, the
// lines give the trimmed text again.
QStringList WrapTextToWidth(const QFontMetrics &AMetrics, const QString &AText, int AWidth)
{
    const QString text = delphi::Trim(AText);
    if (text.isEmpty())
        return {};
    if (AMetrics.horizontalAdvance(text) < AWidth)
        return {text};
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        // Grow the line one character (a surrogate pair counts as one) at a time.
        const auto nextEnd = [&](qsizetype AEnd) {
            return (text.at(AEnd).isHighSurrogate() && AEnd + 1 < text.size()) ? AEnd + 2 : AEnd + 1;
        };
        // The first character is taken without measuring, so each line holds at least one and the
        // loop ends even when AWidth is narrower than a single character.
        qsizetype end = nextEnd(start);
        while (end < text.size()) {
            const qsizetype longer = nextEnd(end);
            // The whole line is measured again each time, since kerning can make it differ from
            // the sum of its characters. A line that reaches AWidth exactly is already too long,
            // as in the test at the top.
            if (AMetrics.horizontalAdvance(text.mid(start, longer - start)) >= AWidth)
                break;
            end = longer;
        }
        lines.append(text.mid(start, end - start));
        start = end;
    }
    return lines;
}

bool IsFileNameSpecialChar(QChar AChar)
{
    for (char16_t c : FileNameSpecialChars) {
        // The array includes the literal's closing zero; without the first test a null character
        // would count as special.
        if (c != 0 && AChar.unicode() == c)
            return true;
    }
    return false;
}

void SanitizeFileNameInPlace(QString &AText)
{
    for (QChar &c : AText) {
        if (IsFileNameSpecialChar(c))
            c = QLatin1Char('_');
    }
}

QString SanitizeFileName(const QString &AText)
{
    QString copy = AText;
    SanitizeFileNameInPlace(copy);
    return copy;
}

QString AddTrailingBackslash(const QString &APath)
{
    const QString path = delphi::Trim(APath);
    // An empty or blank path becomes "/", the root folder, so callers must rule it out where that
    // matters.
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString RemoveTrailingBackslash(const QString &APath)
{
    // One slash is removed, not a run of them: "/a//" gives "/a/", and "/" gives an empty text.
    return APath.endsWith(QLatin1Char('/')) ? APath.chopped(1) : APath;
}

void CollapseDoubleBackslashes(QString &APath)
{
    if (APath.size() == 1)
        return;
    APath = delphi::Trim(APath);
    // Repeated because one pass over "////" still leaves "//".
    while (APath.contains(QLatin1String("//")))
        APath.replace(QLatin1String("//"), QLatin1String("/"));
}

// A dot counts only inside the last part of the path: "/d/x.txt" with ".bak" gives "/d/x.bak",
// while "/a.b/c" with ".txt" keeps its folder and gives "/a.b/c.txt".
QString MakeSiblingFileName(const QString &AFilePath, const QString &ASuffix)
{
    const qsizetype nameStart = AFilePath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = AFilePath.lastIndexOf(QLatin1Char('.'));
    // A dot that starts the name (".hidden") marks no extension.
    const qsizetype end = dot > nameStart ? dot : AFilePath.size();
    return AFilePath.left(end) + ASuffix;
}

std::uint16_t ByteSwap16(std::uint16_t AValue)
{
    return qbswap(AValue);
}

std::uint32_t ByteSwap32(std::uint32_t AValue)
{
    return qbswap(AValue);
}

namespace {

// The four parts of the version marker in the file, or empty when there is none.
QStringList FileVersionParts(const QString &AFilePath)
{
    QFile file(AFilePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return {};
    // The mapping belongs to the QFile and ends with it, so nothing returned may point into it;
    // the parts are copied into strings.
    const uchar *data = file.map(0, file.size());
    if (data == nullptr)
        return {};
    const QByteArrayView bytes(data, file.size());
    static const QByteArray prefix = QByteArrayLiteral("VANTORIX-FILE-VERSION:");
    static const QRegularExpression versionPattern(
        QStringLiteral("^(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})$"));
    // The prefix alone may also appear in the file (as this reader's own text): take the
    // first occurrence that is followed by a version.
    for (qsizetype at = bytes.indexOf(prefix); at >= 0; at = bytes.indexOf(prefix, at + 1)) {
        const qsizetype start = at + prefix.size();
        qsizetype end = start;
        // The pattern allows at most 23 characters, four times five digits and three dots. Reading
        // up to 24 makes a longer run of digits and dots fail instead of passing when cut short.
        while (end < bytes.size() && end - start < 24 && bytes.at(end) != '\0')
            ++end;
        const QString text = QString::fromLatin1(bytes.sliced(start, end - start));
        const QRegularExpressionMatch match = versionPattern.match(text);
        if (!match.hasMatch())
            continue;
        QStringList parts;
        for (int i = 1; i <= 4; ++i) {
            const int value = match.captured(i).toInt();
            // Five digits can reach 99999, but a part must fit in 16 bits. A larger one ends the
            // search without a version; later markers are not tried.
            if (value > 0xFFFF)
                return {};
            parts.append(QString::number(value)); // no leading zeros
        }
        return parts;
    }
    return {};
}

} // namespace

QString GetFileVersionFull(const QString &AFilePath)
{
    return FileVersionParts(AFilePath).join(QLatin1Char('.'));
}

QString GetFileVersionShort(const QString &AFilePath)
{
    const QStringList parts = FileVersionParts(AFilePath);
    return parts.isEmpty() ? QString() : parts.at(0) + QLatin1Char('.') + parts.at(1);
}

// Tested from the highest step down, so each level starts at its limit: 96 gives 0, 120 gives 1,
// 191 gives 2 and 192 gives 3.
int DpiToScaleLevel(int ADpi)
{
    if (ADpi >= 192)
        return 3;
    if (ADpi >= 144)
        return 2;
    if (ADpi >= 120)
        return 1;
    return 0;
}

int GetDpiScaleLevel()
{
    // primaryScreen needs a GUI application. With no application object, a console one or no
    // screen, the level is 0.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? DpiToScaleLevel(static_cast<int>(std::lround(screen->logicalDotsPerInch()))) : 0;
}

bool HasServiceManagerAccess(const QString &AMachineName)
{
    // Any machine name gives false, even that of this computer. For the local one the effective
    // user must be root.
    return AMachineName.isEmpty() && ::geteuid() == 0;
}

QString GetSpecialFolderPath(TSpecialFolder AFolder, bool ACreate)
{
    static const struct
    {
        TSpecialFolder Folder;
        QStandardPaths::StandardLocation Location;
    } map[] = {
        {TSpecialFolder::Desktop, QStandardPaths::DesktopLocation},
        {TSpecialFolder::Documents, QStandardPaths::DocumentsLocation},
        {TSpecialFolder::Pictures, QStandardPaths::PicturesLocation},
        {TSpecialFolder::Music, QStandardPaths::MusicLocation},
        {TSpecialFolder::Videos, QStandardPaths::MoviesLocation},
        {TSpecialFolder::AppData, QStandardPaths::GenericConfigLocation},
        {TSpecialFolder::LocalAppData, QStandardPaths::GenericDataLocation},
    };
    for (const auto &entry : map) {
        if (entry.Folder != AFolder)
            continue;
        // The path is returned whether or not the folder exists or could be created; it is empty
        // when the system names no such location.
        const QString path = QStandardPaths::writableLocation(entry.Location);
        if (ACreate && !path.isEmpty())
            QDir().mkpath(path);
        return path;
    }
    return QString();
}

QString GetMyDocumentsFolder()
{
    return GetSpecialFolderPath(TSpecialFolder::Documents, false);
}

bool RunElevated(QWidget *AOwner, const QString &AProgram, const QString &AParameters)
{
    Q_UNUSED(AOwner);
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty() || AProgram.isEmpty())
        return false;
    QStringList arguments{AProgram};
    // Only the parameters are split, at blanks outside double quotes. The program is an argument
    // of its own, so a path with blanks stays whole.
    if (!AParameters.isEmpty())
        arguments += QProcess::splitCommand(AParameters);
    // True means that pkexec was started, not that the user gave permission or that the program
    // ran.
    return QProcess::startDetached(pkexec, arguments);
}

namespace {

// QFile::moveToTrash, except where no trash can be set up: Qt then moves the entry below the
// working folder ("files/<name>", with "info/<name>.trashinfo") and reports success. Such a
// move is undone and reported as the failure it is.
bool MoveToTrash(const QString &APath)
{
    QString inTrash;
    if (!QFile::moveToTrash(APath, &inTrash))
        return false;
    // A relative path marks the stray move described above. An absolute path is a real trash, and
    // an empty one means that Qt did not say where the entry went.
    if (inTrash.isEmpty() || QFileInfo(inTrash).isAbsolute())
        return true;
    const QFileInfo stray(inTrash);
    // The entry goes back to its old place before the clean-up, since the "files" folder can be
    // removed only once it is empty.
    QFile::rename(stray.absoluteFilePath(), APath);
    QFile::remove(stray.absoluteDir().absoluteFilePath(QStringLiteral("../info/") + stray.fileName() +
                                                       QStringLiteral(".trashinfo")));
    // rmdir removes empty folders only, so a "files" or "info" folder that holds anything else
    // stays.
    QDir folder(stray.absolutePath());
    folder.rmdir(QStringLiteral("../info"));
    folder.rmdir(folder.absolutePath());
    return false;
}

} // namespace

void DeleteFolders(QWidget *AOwner, const QStringList &AFolders, bool AToRecycleBin)
{
    Q_UNUSED(AOwner);
    for (const QString &folder : AFolders) {
        // Removing the slash turns "/" into an empty text, and "//" into "/", which isRoot catches
        // below.
        const QString path = RemoveTrailingBackslash(folder);
        // An empty entry would name the current folder, "/" the whole disk.
        if (path.isEmpty() || QDir(path).isRoot())
            continue;
        // Results are ignored, so one failure does not stop the remaining folders. A folder the
        // trash does not take stays in place and is not deleted for good.
        if (AToRecycleBin)
            MoveToTrash(path);
        else
            QDir(path).removeRecursively();
    }
}

bool DeleteFileToRecycleBin(const QString &AFilePath)
{
    // Folders and missing paths give false and are not touched. A link is judged by its target.
    const QFileInfo info(AFilePath);
    if (!info.isFile())
        return false;
    return MoveToTrash(info.absoluteFilePath());
}

bool LaunchProgram(const QString &ACommandLine)
{
    // Blanks split the command line, so a program path that contains them must stand in double
    // quotes. Nothing is run through a shell, so wildcards and pipes have no special meaning.
    QStringList arguments = QProcess::splitCommand(ACommandLine);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return LaunchProgram(program, arguments);
}

bool LaunchProgram(const QString &AProgram, const QStringList &AArguments)
{
    // True means the program was started. It runs on by itself, and its exit code is not known
    // here.
    return !AProgram.isEmpty() && QProcess::startDetached(AProgram, AArguments);
}

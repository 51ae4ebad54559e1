#include "foundation/guistate/BRXTGuiStorage.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes keep
// their Latin-1 control code.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeWindows1252(const QByteArray &ABytes)
{
    QString text;
    text.reserve(ABytes.size());
    for (const char c : ABytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte <= 0x9F ? QChar(Cp1252High[byte - 0x80]) : QChar(byte));
    }
    return text;
}

QString Decode(const QByteArray &ABytes, QStringConverter::Encoding AEncoding, qsizetype ASkip)
{
    QStringDecoder decoder(AEncoding);
    return decoder.decode(QByteArrayView(ABytes).sliced(ASkip));
}

} // namespace

QString BRXTGuiStorage::DecodeText(const QByteArray &ABytes)
{
    if (ABytes.startsWith("\xEF\xBB\xBF"))
        return Decode(ABytes, QStringConverter::Utf8, 3);
    if (ABytes.startsWith("\xFF\xFE"))
        return Decode(ABytes, QStringConverter::Utf16LE, 2);
    if (ABytes.startsWith("\xFE\xFF"))
        return Decode(ABytes, QStringConverter::Utf16BE, 2);
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(ABytes);
    return utf8.hasError() ? DecodeWindows1252(ABytes) : text;
}

int BRXTGuiStorage::IndexOf(const QString &AKey) const
{
    for (std::size_t i = 0; i < FEntries.size(); ++i) {
        if (BRXTGuiStorageStateList::KeyOf(FEntries[i].FLine) == AKey)
            return static_cast<int>(i);
    }
    return -1;
}

void BRXTGuiStorage::RemoveAt(int AIndex)
{
    FEntries.erase(FEntries.begin() + AIndex);
}

void BRXTGuiStorage::UpdateStorage(const QString &AKey, const QStringList &AEnable1,
                                   const QStringList &AVisible1)
{
    const QString line = BRXTGuiStorageStateList::BuildLine(AKey, AEnable1, AVisible1);
    const int found = IndexOf(AKey);
    if (found >= 0)
        RemoveAt(found);
    FEntries.push_back(Entry{line, BRXTGuiStorageStateList::FromLine(line)});
}

void BRXTGuiStorage::RemoveLinesWithoutRules()
{
    FEntries.erase(
        std::remove_if(FEntries.begin(), FEntries.end(), [](const Entry &e) { return HasNoRules(e.FLine); }),
        FEntries.end());
}

bool BRXTGuiStorage::Save(const QString &AFile)
{
    RemoveLinesWithoutRules();
    QByteArray bytes;
    for (const Entry &e : FEntries) {
        bytes.append(e.FLine.toUtf8());
        bytes.append("\r\n");
    }
    QSaveFile file(AFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

bool BRXTGuiStorage::Load(const QString &AFile)
{
    FEntries.clear();
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = DecodeText(file.readAll());
    const QStringList lines =
        text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!HasNoRules(line))
            FEntries.push_back(Entry{line, BRXTGuiStorageStateList::FromLine(line)});
    }
    return true;
}

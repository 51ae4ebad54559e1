/*
 * Holds the designer's rule lines in memory, each as text together with the lists parsed from it,
 * and moves them to and from a file. The text is what gets searched and saved.
 */
#include "foundation/guistate/BRXTGuiStorage.h"

#include "foundation/utils/brxDecodeText.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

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
    // AIndex must be a valid index; the -1 that IndexOf returns for a missing key must be filtered
    // out first.
    FEntries.erase(FEntries.begin() + AIndex);
}

void BRXTGuiStorage::UpdateStorage(const QString &AKey, const QStringList &AEnable1,
                                   const QStringList &AVisible1)
{
    const QString line = BRXTGuiStorageStateList::BuildLine(AKey, AEnable1, AVisible1);
    const int found = IndexOf(AKey);
    if (found >= 0)
        RemoveAt(found);
    // The lists are parsed back from the finished line, so both halves of an entry agree.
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
    // QSaveFile writes to a temporary file, and commit fails after a write error, leaving the
    // previous file intact.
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
    // CR LF is tried first and so counts as one break; blank lines are skipped.
    const QStringList lines =
        text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!HasNoRules(line))
            FEntries.push_back(Entry{line, BRXTGuiStorageStateList::FromLine(line)});
    }
    return true;
}

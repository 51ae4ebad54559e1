#pragma once

#include <QString>
#include <QStringList>

// The image files of a folder for an import: JPEG, NEF and CR2 files (any letter case of
// the extension), optionally of every sub-folder too. Hidden files are never listed;
// movies are not imported.
class brxTImageFileLister
{
public:
    static QStringList List(const QString &AFolder, bool ARecurse);

private:
    static void ListInto(const QString &AFolder, bool ARecurse, QStringList &AFiles);
};

/*
 * Checks a list of capture file names for RAW+JPEG pairing: it groups the extensions by the
 * counter value in each name, then walks the groups in rising counter order and returns a failure
 * text at the first mismatch.
 */
#include "tests/mainwindow/RawJpegPairs.h"

#include <QFileInfo>
#include <QMap>

namespace vtest {

::testing::AssertionResult RawJpegPairsShareNames(const QStringList &AFiles, const QString &ARawExtension,
                                                  int APairs, int ASingles)
{
    // The extensions filed under each name, by counter value.
    QMap<qlonglong, QStringList> shots;
    for (const QString &file : AFiles) {
        const QFileInfo info(file);
        bool number = false;
        // completeBaseName cuts at the last dot and leading zeros do not count, so 0007.jpg gives
        // 7, while 0007_1.jpg does not convert.
        const qlonglong counter = info.completeBaseName().toLongLong(&number);
        if (!number)
            return ::testing::AssertionFailure() << file.toStdString() << " is no counter name (a duplicate?)";
        shots[counter] << info.suffix();
    }
    const auto all = [&AFiles] { return AFiles.join(QLatin1Char(' ')).toStdString(); };
    if (shots.size() != APairs + ASingles)
        return ::testing::AssertionFailure() << shots.size() << " names for " << APairs + ASingles
                                             << " shots: " << all();
    int shot = 0;
    for (auto it = shots.cbegin(); it != shots.cend(); ++it, ++shot) {
        QStringList extensions = it.value();
        // The two files of a pair may be listed in either order, so both lists are sorted before
        // they are compared.
        extensions.sort();
        QStringList expected =
            shot < APairs ? QStringList{QStringLiteral("jpg"), ARawExtension} : QStringList{QStringLiteral("jpg")};
        expected.sort();
        if (extensions != expected)
            return ::testing::AssertionFailure() << "shot " << shot + 1 << " filed "
                                                 << extensions.join(QLatin1Char(',')).toStdString() << ": " << all();
        // With a first key of 7, the entry at shot 2 must be 9. An empty map never gets here, so
        // firstKey has a key to return.
        if (it.key() != shots.firstKey() + shot)
            return ::testing::AssertionFailure() << "the counter did not advance once per shot: " << all();
    }
    return ::testing::AssertionSuccess();
}

} // namespace vtest

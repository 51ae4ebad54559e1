/*
 * Cuts a stored rule line at its semicolons and reads fields 1 and 3, counted from zero, as name
 * lists; BuildLine puts the lists back at the same positions. Quotes and blanks around names are
 * dropped on reading and not written again.
 */
#include "foundation/guistate/BRXTGuiStorageStateList.h"

#include <QRegularExpression>

BRXTGuiStorageStateList BRXTGuiStorageStateList::FromLine(const QString &ALine)
{
    const QStringList fields = ALine.split(QLatin1Char(';'));
    BRXTGuiStorageStateList lists;
    // value() gives an empty string past the last field, so a line such as "a;b" yields one
    // disabling name and an empty hide list.
    lists.FStateListDisabled = ParseList(fields.value(1));
    lists.FStateListHidden = ParseList(fields.value(3));
    return lists;
}

QStringList BRXTGuiStorageStateList::ParseList(const QString &AField)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QStringList names;
    for (QString name : AField.split(separators, Qt::SkipEmptyParts)) {
        // The size check keeps a lone quote from counting as both opening and closing quote.
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QString BRXTGuiStorageStateList::KeyOf(const QString &ALine)
{
    return ALine.section(QLatin1Char(';'), 0, 0);
}

QString BRXTGuiStorageStateList::BuildLine(const QString &AKey, const QStringList &ADisabled,
                                           const QStringList &AHidden)
{
    return AKey + QLatin1Char(';') + ADisabled.join(QLatin1Char(',')) + QLatin1String(";;") +
           AHidden.join(QLatin1Char(',')) + QLatin1Char(';');
}

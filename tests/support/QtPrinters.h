#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Lets GoogleTest print Qt texts in failure messages as text, not as bytes.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

inline void PrintTo(const QStringList &AList, std::ostream *AOut)
{
    *AOut << '{';
    for (qsizetype i = 0; i < AList.size(); ++i)
        *AOut << (i ? ", \"" : "\"") << AList.at(i).toStdString() << '"';
    *AOut << '}';
}

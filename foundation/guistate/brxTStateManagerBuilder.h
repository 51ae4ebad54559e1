#pragma once

#include <QString>
#include <QStringList>

class BRXTGuiStorage;

// Turns the state designer's storage (the rule lines of "State.tst") into the source of
// the rule table that the program compiles (StateManagerDynamicRules.cpp). The output
// depends on nothing but the storage, so building the checked-in "State.tst" again must
// reproduce the checked-in table byte for byte.
class brxTStateManagerBuilder
{
public:
    // Literals longer than this are split once, at the last comma within it.
    static constexpr int LiteralLimit = 250;

    // The window and control a stored full name applies to: a name of more than two parts
    // that runs through the live-view frame is taken from "frameLiveView" on; then the
    // first part and the last part. A control whose target contains ".ts" (any case) is a
    // tab sheet, shown and hidden through its tab.
    struct TTarget
    {
        QString FWindow;
        QString FControl;
        bool FTabVisible = false;
        // "window.control": the name a rule is kept under (the state designer's key).
        QString Key() const { return FWindow + QLatin1Char('.') + FControl; }
    };
    static TTarget Target(const QString &AFullName);

    // One piece for a text of at most 250 characters; otherwise two: the text before the
    // last comma within the first 250 characters, and the rest from that comma on (split
    // after character 250 when there is no comma). Only one split is made.
    static QStringList SplitLongLiteral(const QString &AText);

    // The generated source: the storage lines sorted by their text without regard to case,
    // one row for each line that has a rule, an empty line after every line.
    static QString Source(const BRXTGuiStorage &AStorage);

    // Writes Source(AStorage) to AFile, replacing it. False, with AError set, when the file
    // cannot be written.
    static bool Build(const BRXTGuiStorage &AStorage, const QString &AFile, QString *AError = nullptr);

private:
    static QString Literal(const QString &AText);
    static QString Literals(const QString &AText, const QString &AIndent);
};

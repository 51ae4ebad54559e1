#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

class brxTDBConnection;

// The character lengths of a stored procedure's text inputs, read from the catalogue's own
// description of the procedure, and the cut of a call's values to them. A text longer than
// its input makes the whole call fail; metadata texts (keyword lists, sidecar values) have
// no upper bound, and a file must not stay out of the catalogue for one long caption.
class brxTProcedureTextLimits
{
public:
    // Reads the lengths of AProcedure's inputs in their order; nothing is cut when they
    // cannot be read.
    void Load(brxTDBConnection &AConnection, const QString &AProcedure);
    bool IsLoaded() const { return FLoaded; }

    // Cuts every text value to the length of the input at its place; other values stay.
    void Clip(QVariantList &AInputs) const;

    // The character length of the input at AIndex; 0 when it is no text or unknown.
    int Length(qsizetype AIndex) const;

    // The first ALength characters of AText, never splitting a surrogate pair.
    static QString Cut(const QString &AText, int ALength);
    // The characters of AText as the catalogue counts them: a surrogate pair is one.
    static qsizetype CharacterCount(const QString &AText);

private:
    bool FLoaded = false;
    std::vector<int> FLengths; // 0: no text input at that place
};

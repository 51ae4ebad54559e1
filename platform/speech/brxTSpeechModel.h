#pragma once

#include <QList>
#include <QString>

// One installed language model of the recogniser: acoustic model, pronunciation dictionary
// and the phone language model that free phoneme decoding (the confidence) needs.
struct brxTSpeechModel
{
    QString FFolder;     // the language's folder, such as .../model/en-us
    QString FAcoustic;   // the acoustic model folder
    QString FDictionary; // lower-case pronunciation dictionary
    QString FPhoneLM;    // phone language model
    int FLanguageId = 0; // the Windows language identifier, such as 1033
    QString FName;       // "English (United States)"

    // "English (United States) [1033]", as the language lists show it.
    QString DisplayName() const;
};

// The language models installed under a model folder (one folder per language, named by
// its tag, such as "en-us"); only complete ones whose language has an identifier count.
class brxTSpeechModels
{
public:
    static constexpr const char *DefaultRoot = "/usr/share/pocketsphinx/model";

    static QList<brxTSpeechModel> Installed(const QString &ARoot = QString::fromLatin1(DefaultRoot));
    // The model of a language identifier; an empty model (identifier 0) when none is installed.
    static brxTSpeechModel ById(int AId, const QString &ARoot = QString::fromLatin1(DefaultRoot));
    // The language identifier of a tag ("en-us" gives 1033); 0 for one we do not know.
    static int LanguageId(const QString &ATag);
    // The language's name in the program's words ("English (United States)"); empty for an
    // identifier we do not know.
    static QString LocaleName(int AId);
};

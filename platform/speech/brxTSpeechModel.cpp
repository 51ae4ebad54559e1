/*
 * Finds the language models on disk and maps language tags to numeric identifiers and readable
 * names. Installed turns each folder under the root into a candidate model and keeps the complete
 * ones; ById searches that list, so both read the disk again on every call. One table serves both
 * directions, by tag in LanguageId and by identifier in LocaleName, and a language absent from it
 * is not listed even when its files are there.
 */
#include "platform/speech/brxTSpeechModel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// Language tags and their Windows identifiers, for the languages recognition models exist for.
const struct
{
    const char *FTag;
    int FId;
} LanguageIds[] = {
    {"en-us", 1033}, {"en-gb", 2057}, {"en-in", 16393}, {"de-de", 1031}, {"fr-fr", 1036}, {"fr-ca", 3084},
    {"es-es", 3082}, {"es-mx", 2058}, {"it-it", 1040}, {"nl-nl", 1043}, {"pt-br", 1046}, {"pt-pt", 2070},
    {"ru-ru", 1049}, {"zh-cn", 2052}, {"ja-jp", 1041}, {"ko-kr", 1042}, {"pl-pl", 1045}, {"el-gr", 1032},
    {"hi-in", 1081}, {"kk-kz", 1087}, {"uk-ua", 1058}, {"sv-se", 1053},
};

// Sorting by name makes the pick repeatable when several files match. An empty result tells
// Installed that the model is incomplete.
QString FirstFile(const QDir &ADir, const QStringList &APatterns)
{
    const QStringList found = ADir.entryList(APatterns, QDir::Files, QDir::Name);
    return found.isEmpty() ? QString() : ADir.filePath(found.first());
}

} // namespace

QString brxTSpeechModel::DisplayName() const
{
    return QStringLiteral("%1 [%2]").arg(FName).arg(FLanguageId);
}

int brxTSpeechModels::LanguageId(const QString &ATag)
{
    for (const auto &entry : LanguageIds) {
        if (ATag.compare(QLatin1String(entry.FTag), Qt::CaseInsensitive) == 0)
            return entry.FId;
    }
    return 0;
}

QString brxTSpeechModels::LocaleName(int AId)
{
    for (const auto &entry : LanguageIds) {
        if (entry.FId != AId)
            continue;
        // "en-us" becomes "en_us", which QLocale splits into English and United States.
        const QLocale locale(QString::fromLatin1(entry.FTag).replace(QLatin1Char('-'), QLatin1Char('_')));
        return QStringLiteral("%1 (%2)").arg(QLocale::languageToString(locale.language()),
                                             QLocale::territoryToString(locale.territory()));
    }
    return {};
}

QList<brxTSpeechModel> brxTSpeechModels::Installed(const QString &ARoot)
{
    QList<brxTSpeechModel> models;
    const QDir root(ARoot);
    for (const QString &tag : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const int id = LanguageId(tag);
        const QDir folder(root.filePath(tag));
        brxTSpeechModel model;
        model.FFolder = folder.path();
        // The acoustic folder repeats the tag inside the language folder, as in en-us/en-us, so
        // the file tested below is en-us/en-us/mdef.
        model.FAcoustic = folder.filePath(tag);
        model.FDictionary = FirstFile(folder, {QStringLiteral("*.dict")});
        model.FPhoneLM = FirstFile(folder, {QStringLiteral("*-phone.lm.bin"), QStringLiteral("*-phone.lm")});
        model.FLanguageId = id;
        model.FName = LocaleName(id);
        // An identifier of 0 means the folder name is no known tag.
        if (id != 0 && QFileInfo::exists(model.FAcoustic + QStringLiteral("/mdef")) && !model.FDictionary.isEmpty()
            && !model.FPhoneLM.isEmpty())
            models << model;
    }
    return models;
}

brxTSpeechModel brxTSpeechModels::ById(int AId, const QString &ARoot)
{
    for (const brxTSpeechModel &model : Installed(ARoot)) {
        if (model.FLanguageId == AId)
            return model;
    }
    return {};
}

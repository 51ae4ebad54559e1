/*
 * Checks how speech models are found on disk and named. Installed lists the models in a folder,
 * ById picks one by its language number, and LanguageId and LocaleName translate between tags,
 * numbers and readable names. The first test needs an English model on the machine, while the last
 * builds its own folders.
 */
#include "platform/speech/brxTSpeechModel.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(SpeechModels, TheInstalledEnglishModelIsListedUnderItsNameAndId)
{
    const QList<brxTSpeechModel> models = brxTSpeechModels::Installed();
    ASSERT_FALSE(models.isEmpty());
    const brxTSpeechModel english = brxTSpeechModels::ById(1033);
    EXPECT_EQ(english.DisplayName(), QStringLiteral("English (United States) [1033]"));
    EXPECT_TRUE(english.FDictionary.endsWith(QStringLiteral(".dict")));
    EXPECT_TRUE(english.FPhoneLM.contains(QStringLiteral("phone")));
    // An id without a model gives back an object with language 0, which a caller can test for.
    EXPECT_EQ(brxTSpeechModels::ById(1031).FLanguageId, 0) << "no German model is installed";
}

// Tags match in either letter case. An unknown tag gives 0, and 0 in turn gives an empty name.
TEST(SpeechModels, IdsAndNamesOfLanguageTags)
{
    const struct
    {
        const char *FTag;
        int FId;
        const char *FName;
    } cases[] = {
        {"en-us", 1033, "English (United States)"},
        {"EN-GB", 2057, "English (United Kingdom)"},
        {"de-de", 1031, "German (Germany)"},
        {"xx-yy", 0, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(brxTSpeechModels::LanguageId(QString::fromLatin1(c.FTag)), c.FId) << c.FTag;
        // Looks up the expected id, not the one just returned, so the two translations are checked
        // apart.
        EXPECT_EQ(brxTSpeechModels::LocaleName(c.FId), QString::fromLatin1(c.FName)) << c.FTag;
    }
}

// A model counts when its language is known and its parts are there: an inner folder of the same
// name with mdef, a dictionary, and a phone model.
TEST(SpeechModels, IncompleteOrUnknownFoldersAreLeftOut)
{
    vtest::TempFolder root;
    QDir dir(root.Path());
    // An unknown language, complete; and a known one without its phone model.
    for (const QString &tag : {QStringLiteral("xx-yy"), QStringLiteral("en-gb")}) {
        dir.mkpath(tag + QLatin1Char('/') + tag);
        // Opening for writing creates an empty file, which is enough because the listing goes by
        // presence.
        QFile(dir.filePath(tag + QLatin1Char('/') + tag + QStringLiteral("/mdef"))).open(QIODevice::WriteOnly);
        QFile(dir.filePath(tag + QStringLiteral("/words.dict"))).open(QIODevice::WriteOnly);
    }
    // Completes the unknown language, so its tag alone keeps it out, while en-gb still lacks this
    // file.
    QFile(dir.filePath(QStringLiteral("xx-yy/xx-yy-phone.lm.bin"))).open(QIODevice::WriteOnly);
    EXPECT_TRUE(brxTSpeechModels::Installed(root.Path()).isEmpty());
    QFile(dir.filePath(QStringLiteral("en-gb/en-gb-phone.lm.bin"))).open(QIODevice::WriteOnly);
    const QList<brxTSpeechModel> models = brxTSpeechModels::Installed(root.Path());
    // Adding the one file brings in en-gb and nothing else; the size is asserted before models[0]
    // is read.
    ASSERT_EQ(models.size(), 1);
    EXPECT_EQ(models[0].DisplayName(), QStringLiteral("English (United Kingdom) [2057]"));
}

} // namespace

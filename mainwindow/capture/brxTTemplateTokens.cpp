/*
 * Holds the table of insertable tokens and the two operations on it. The table is built on the
 * first call of All and then shared read-only; Accepts matches a row's targets against the edit in
 * use, and Insert places the token's text and moves the caret. Neither operation keeps state
 * between calls.
 */
#include "mainwindow/capture/brxTTemplateTokens.h"

#include <algorithm>
#include <vector>

namespace {

using T = brxTTemplateToken;

std::vector<T> BuildTable()
{
    // Rows stand grouped by submenu: folder, file name, ask, batch. A new row belongs inside its
    // group.
    std::vector<T> table{
        {QStringLiteral("actTokensFolderD1"), QStringLiteral("@D1 – Date formatted as YYYYMMDD"),
         QStringLiteral("@D1 – Date formatted as YYYYMMDD"), QStringLiteral("@D1"), T::FolderOnly, T::MenuFolder,
         false},
        {QStringLiteral("actTokensFolderEXT"), QStringLiteral("@EXT – creates subfolders for .nef , .jpg, and .mov"),
         QStringLiteral("@EXT – creates subfolders for .nef , .jpg, and .mov"), QStringLiteral("@EXT"),
         T::FolderOnly, T::MenuFolder, false},
        {QStringLiteral("actTokensFileDT1"), QStringLiteral("@DT1 – Date formatted as YYMMDDHHNNSSZZZ"),
         QStringLiteral("@DT1 – Date formatted as YYMMDDHHNNSSZZZ"), QStringLiteral("@DT1"), T::NameAndMetadata,
         T::MenuFilename, false},
        {QStringLiteral("actTokensFileDT2"), QStringLiteral("@DT2 – YYMMDDHHNNSS"),
         QStringLiteral("@DT2 – Date formatted as YYMMDDHHNNSS"), QStringLiteral("@DT2"), T::NameAndMetadata,
         T::MenuFilename, false},
        {QStringLiteral("actTokensFileMCT"),
         QStringLiteral("@MCT – main counter.  Change leading zeros in Preferences screen."),
         QStringLiteral("@MCT – main counter.  Change leading zeros in Preferences screen."),
         QStringLiteral("@MCT"), T::NameAndMetadata, T::MenuFilename, false},
    };
    // Nine rows, @ASK1 to @ASK9, where the token also serves as caption and menu text.
    for (int n = 1; n <= 9; ++n) {
        const QString token = QStringLiteral("@ASK%1").arg(n);
        table.push_back({QStringLiteral("actTokensAsk%1").arg(n), token, token, token, T::Every, T::MenuAsk, false});
    }
    table.push_back({QStringLiteral("actTokensFolderBID"), QStringLiteral("@BID – batchid from batch shooting workflow"),
                     QStringLiteral("@BID"), QStringLiteral("@BID"), T::Every, T::MenuBatch, false});
    table.push_back({QStringLiteral("actTokensFolderJOB"), QStringLiteral("@JOB"), QStringLiteral("@JOB"),
                     QStringLiteral("@JOB"), T::Every, T::MenuBatch, true});
    for (int n = 1; n <= 9; ++n) {
        const QString token = QStringLiteral("@BD%1").arg(n);
        // QString::arg replaces both %1 marks with the same number, so n = 3 reads "@BD3 – BD3
        // from batch shooting workflow".
        table.push_back({QStringLiteral("actTokensFolderBD%1").arg(n),
                         QStringLiteral("@BD%1 – BD%1 from batch shooting workflow").arg(n), token, token, T::Every,
                         T::MenuBatch, false});
    }
    return table;
}

} // namespace

std::span<const brxTTemplateToken> brxTTemplateTokens::All()
{
    // The span points into this vector, so it must outlive the callers and never change size;
    // being static and const gives both.
    static const std::vector<T> table = BuildTable();
    return table;
}

bool brxTTemplateTokens::Accepts(const brxTTemplateToken &AToken, int ASource)
{
    // IPTC edits are the sources 4 to 16. Whatever is neither one of these nor the file name
    // counts as the folder edit below, SourceNone included.
    const bool nameOrMetadata =
        ASource == SourceFileName || (ASource >= SourceFirstIptc && ASource <= SourceLastIptc);
    switch (AToken.FTargets) {
    case T::FolderOnly:
        return !nameOrMetadata;
    case T::NameAndMetadata:
        return nameOrMetadata;
    case T::Every:
        return true;
    }
    return false;
}

QString brxTTemplateTokens::Insert(const QString &AText, const QString &AToken, int &ACaret)
{
    // A caret outside the text is pulled to its nearest end. For "IMG_", "@MCT" and caret 4 the
    // result is "IMG_@MCT" with the caret at 8; caret -1 inserts at the front.
    const int caret = std::clamp(ACaret, 0, int(AText.size()));
    ACaret = caret + int(AToken.size());
    return AText.left(caret) + AToken + AText.mid(caret);
}

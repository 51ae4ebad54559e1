#pragma once

#include <QString>

#include <span>

// The tokens the "@" buttons insert into the folder, file-name and IPTC edits: each with
// its action, menu text, the submenu it sits in, and the edits that take it.
struct brxTTemplateToken
{
    enum TTargets
    {
        FolderOnly,      // the folder edit
        NameAndMetadata, // the file-name and the IPTC edits
        Every
    };
    enum TMenu
    {
        MenuFolder,   // "Folder" (mnuTokensFolder)
        MenuFilename, // "Filename" (mnuTokensFilename)
        MenuAsk,      // "Ask Tab" (mnuTokensAsk)
        MenuBatch     // "Batch Workflow" (mnuTokensBatch)
    };

    QString FAction;  // actTokens...
    QString FCaption; // the action's caption
    QString FMenuText;
    QString FToken;
    TTargets FTargets;
    TMenu FMenu;
    bool FSeparatorBefore; // a menu separator above the item
};

class brxTTemplateTokens
{
public:
    // Which edit a token goes to: FRecentInsertTokenSource's values.
    static constexpr int SourceNone = 0;
    static constexpr int SourceFolder = 1;
    static constexpr int SourceFileName = 2;
    static constexpr int SourceFirstIptc = 4;
    static constexpr int SourceLastIptc = 16;

    static std::span<const brxTTemplateToken> All();
    // Whether the edit of that source takes the token.
    static bool Accepts(const brxTTemplateToken &AToken, int ASource);
    // The text with the token put in before the caret; ACaret moves behind the token.
    static QString Insert(const QString &AText, const QString &AToken, int &ACaret);
};

#pragma once

#include <QUrl>

#include <memory>

// Opens web addresses in the user's default browser. The program runs the desktop's
// opener; tests install one that records what would have been opened.
class brxTUrlOpener
{
public:
    virtual ~brxTUrlOpener() = default;
    // Hands the address to the desktop; a failure (no browser) is not reported.
    virtual void Open(const QUrl &AUrl) = 0;

    // Makes AOpener the program's opener and hands back the one it replaces; none
    // restores the desktop's.
    static std::unique_ptr<brxTUrlOpener> Install(std::unique_ptr<brxTUrlOpener> AOpener);
};

// The installed opener; the desktop's until another is installed.
brxTUrlOpener &brxUrlOpener();

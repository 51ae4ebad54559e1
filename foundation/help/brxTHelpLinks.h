#pragma once

#include <QString>

#include <memory>

// Help is the maker's online knowledge base: each help button and menu entry passes a
// topic id, which opens that topic's page of the running edition's knowledge base in the
// default browser. The pages differ per edition, so the links know the application context.
class brxTHelpLinks
{
public:
    explicit brxTHelpLinks(int AContext) : FContext(AContext) {}

    // The address of a topic's page for this edition; empty for a topic without a page or
    // a context that is no edition.
    QString Address(int ATopic) const;
    // Opens the topic's page; nothing happens for a topic without one.
    void ShowTopic(int ATopic) const;

    int Context() const { return FContext; }

    // The program's links, created by the main window once the edition is known;
    // brxHelpLinks() is null before and after.
    static brxTHelpLinks *CreateGlobal(int AContext);
    static void DestroyGlobal();

private:
    int FContext;
};

// The global links; null while none exist.
brxTHelpLinks *brxHelpLinks();

// Opens the topic's page of the running edition; nothing happens for an unknown topic or
// while the links do not exist.
void ShowHelpTopic(int ATopic);
// Opens a web address in the default browser; failures are not reported.
void OpenURL(const QString &AAddress);

/*
 * Turns a help topic id into a web address and opens it. Address() looks up the edition by the
 * application context and the topic by its id, then picks one of the edition's fixed pages or
 * builds a knowledge base page address. ShowHelpTopic passes through the global links, ShowTopic
 * and OpenURL to the installed opener. The global links exist only between CreateGlobal and
 * DestroyGlobal, and topic requests outside that time are dropped.
 */
#include "foundation/help/brxTHelpLinks.h"

#include "foundation/help/brxTUrlOpener.h"
#include "foundation/help/brxWebAddresses.h"

#include <QUrl>

#include <algorithm>
#include <iterator>

namespace {

// What a topic opens: a page of the knowledge base, or one of the edition's pages
// outside it.
enum class TTarget
{
    Page,
    KnowledgeBase,
    Support,
    Tutorials
};

struct TTopic
{
    int FId;
    TTarget FTarget;
    // Null for topics that open one of the edition's fixed pages, such as {9, TTarget::Support};
    // Address() returns for those before it reads a page name.
    const char *FNikonPage = nullptr;
    const char *FCanonPage = nullptr; // only where the Canon edition's page differs
};

constexpr TTopic Page(int AId, const char *APage, const char *ACanonPage = nullptr)
{
    return {AId, TTarget::Page, APage, ACanonPage};
}

// Sorted by id.
constexpr TTopic Topics[] = {
    Page(6, "using-live-view-non-gpu-mode"),
    {9, TTarget::Support},
    Page(11, "release-notes"),
    Page(14, "using-profiles"),
    Page(16, "using-the-image-browser"),
    Page(20, "connecting-to-your-camera"),
    Page(24, "files-and-folders"),
    Page(34, "preparing-your-camera"),
    {100, TTarget::KnowledgeBase},
    Page(111, "installing"),
    Page(112, "release-notes"),
    Page(113, "supported-cameras"),
    Page(114, "hardware-requirements", "13913"),
    Page(115, "operating-system-requirements", "supported-operating-systems"),
    Page(200, "nikon", "about-canon"),
    Page(202, "online-resources", "13941"),
    Page(204, "requesting-support"),
    Page(300, "connection-issues"),
    Page(301, "focusing-issues"),
    Page(302, "usb-issues"),
    {400, TTarget::Support},
    {401, TTarget::Tutorials},
    Page(500, "a-quick-tour"),
    Page(501, "adjusting-the-user-interface-colors"),
    Page(502, "connecting-to-your-camera"),
    Page(503, "navigating-the-user-interface"),
    Page(504, "preparing-your-camera"),
    Page(505, "setting-the-language"),
    Page(506, "ui-magnifier", "the-ui-magnifier"),
    Page(600, "focusing"),
    Page(601, "files-and-folders"),
    Page(602, "using-profiles"),
    Page(603, "capturing-images"),
    Page(604, "recording-video"),
    Page(605, "using-live-view-gpu-mode"),
    Page(606, "using-live-view-non-gpu-mode"),
    Page(607, "using-the-image-browser"),
    Page(608, "calibrating-the-white-balance"),
    Page(609, "configuring-metadata"),
    Page(610, "keyboard-shortcuts"),
    Page(700, "batch"),
    Page(701, "burst"),
    Page(702, "focus-stacking"),
    Page(703, "hdr"),
    Page(704, "long-exposure"),
    Page(705, "stop-motion"),
    Page(706, "time-lapse"),
    Page(800, "motion-detection"),
    Page(801, "powerpoint-remote"),
    Page(802, "sound"),
    Page(803, "tcpip", "tcp-ip"),
    Page(804, "voice-command"),
    Page(805, "web-browser"),
    Page(901, "focus-stacking-with-the-stackshot", "focus-stacking-with-a-stackshot"),
    Page(902, "focus-stacking-with-zerene-stacker"),
    Page(903, "post-processing-with-batch-files"),
    Page(904, "using-a-dsusb-external-trigger"),
    Page(1000, "internal-flash"),
    Page(1001, "preferences"),
    Page(1002, "setting-the-clock"),
    Page(1003, "using-bulb-mode"),
};

const TTopic *FindTopic(int AId)
{
    // The binary search relies on Topics being sorted by id; a row out of order could make
    // existing topics unfindable. It stops at the first id not below AId, so the id must still be
    // compared: 10 stops at the row for 11 and yields null.
    const auto topic = std::lower_bound(std::begin(Topics), std::end(Topics), AId,
                                        [](const TTopic &ATopic, int AValue) { return ATopic.FId < AValue; });
    return topic != std::end(Topics) && topic->FId == AId ? topic : nullptr;
}

const brxWebAddresses::TEdition *FindEdition(int AContext)
{
    for (const auto &edition : brxWebAddresses::Editions)
        if (edition.FContext == AContext)
            return &edition;
    return nullptr;
}

std::unique_ptr<brxTHelpLinks> &Global()
{
    // Being local to the function, the pointer is constructed on first use, so it is ready even
    // for a call made during static initialization.
    static std::unique_ptr<brxTHelpLinks> links;
    return links;
}

} // namespace

QString brxTHelpLinks::Address(int ATopic) const
{
    const brxWebAddresses::TEdition *edition = FindEdition(FContext);
    const TTopic *topic = FindTopic(ATopic);
    // The empty address tells ShowTopic that there is nothing to open.
    if (!edition || !topic)
        return QString();
    switch (topic->FTarget) {
    case TTarget::KnowledgeBase:
        return QString::fromLatin1(edition->FKnowledgeBase);
    case TTarget::Support:
        return QString::fromLatin1(edition->FSupportPage);
    case TTarget::Tutorials:
        return QString::fromLatin1(edition->FTutorialsPage);
    case TTarget::Page:
        break;
    }
    // Topic 114 gives "13913" in the Canon edition and "hardware-requirements" in any other; topic
    // 300 has no Canon page, so every edition uses "connection-issues".
    const char *page =
        FContext == brxTAppContext::ContextCanon && topic->FCanonPage ? topic->FCanonPage : topic->FNikonPage;
    // Nothing is put between the two parts, so the knowledge base address has to bring its own
    // trailing slash.
    return QString::fromLatin1(edition->FKnowledgeBase) + QString::fromLatin1(page) + QLatin1Char('/');
}

void brxTHelpLinks::ShowTopic(int ATopic) const
{
    const QString address = Address(ATopic);
    if (!address.isEmpty())
        OpenURL(address);
}

brxTHelpLinks *brxTHelpLinks::CreateGlobal(int AContext)
{
    // A second call replaces the links and destroys the earlier ones, so pointers obtained before
    // it must not be used any more. The caller gets a plain pointer; ownership stays with the
    // global.
    Global() = std::make_unique<brxTHelpLinks>(AContext);
    return Global().get();
}

void brxTHelpLinks::DestroyGlobal()
{
    Global().reset();
}

brxTHelpLinks *brxHelpLinks()
{
    return Global().get();
}

void ShowHelpTopic(int ATopic)
{
    if (const brxTHelpLinks *links = brxHelpLinks())
        links->ShowTopic(ATopic);
}

void OpenURL(const QString &AAddress)
{
    // Going through the installed opener rather than the desktop directly lets a test observe the
    // address.
    brxUrlOpener().Open(QUrl(AAddress));
}

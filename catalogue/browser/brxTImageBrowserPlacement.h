#pragma once

#include <QString>

#include <memory>

class QWidget;
class TframeImageBrowser;
class brxTDBConnectionFactory;
class brxTImageBrowserHost;
class brxTThumbRepository;

// How the main window puts the image browser frame up and takes it down. The frame's parts
// depend on one another (the data source needs the controller's query, the fonts the skin,
// the folder tree its drives, the first folder everything else), so it is built in one
// order only, here.
class brxTImageBrowserPlacement
{
public:
    // The profile value that keeps the "Sync" check between placements.
    static constexpr const char *SyncProfileKey = "IB.mnuThumbsSync";

    struct TParts
    {
        brxTDBConnectionFactory *FConnection = nullptr; // the repository connection
        brxTThumbRepository *FRepository = nullptr;
        // Inside the main window (rather than in the separate browser window): the recent
        // folder is opened only once the program has run before.
        bool FDocked = false;
    };

    // Builds the frame filling AParent (none: a window of its own, owned by the caller's
    // pointer), wired to the host, and opens the recent folder.
    static std::unique_ptr<TframeImageBrowser> Create(brxTImageBrowserHost &AHost, QWidget *AParent,
                                                      const TParts &AParts);
    // Before the frame is freed to place the browser anew: its settings and the Sync check
    // are kept.
    static void Keep(TframeImageBrowser &AFrame);
};

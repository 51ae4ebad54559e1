#pragma once

#include <QString>

#include <optional>

class TSettings;
class brxTDBConnectionFactory;
class brxTMainForm;
class brxTThumbRepository;

// What a workflow tab's strip needs of the main window: the settings, the repository and
// its connection, the window that owns the strip's modal windows, the shared folder dialog
// and the image browser.
class brxTWorkflowStripHost
{
public:
    virtual ~brxTWorkflowStripHost() = default;

    virtual TSettings &StripSettings() = 0;
    virtual brxTMainForm *StripMainForm() = 0;
    virtual brxTDBConnectionFactory *StripConnection() = 0;
    virtual brxTThumbRepository *StripRepository() = 0;
    // The folder dialog ("Select Folder") starting at APath; nothing when cancelled.
    virtual std::optional<QString> SelectStripFolder(const QString &APath) = 0;
    // Moves the image browser to a file; ABringForward first puts the browser in front of
    // the live view. Does nothing while there is no image browser.
    virtual void ShowInImageBrowser(const QString &APath, const QString &AFileName, bool ABringForward) = 0;
};

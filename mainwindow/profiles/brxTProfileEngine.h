#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QObject;
class TfrmMain;
class brxTImageViewer;
struct brxTProfileKey;

// Moves the main window's choices between the current profile and the controls, row by
// row of the key table: apply reads each key (storing its default when the profile lacks
// it), sets the control found by its exact object name and runs the row's handler; save
// writes the controls back in save's order. The conditions of each row (adjusting the
// body settings, connected or not, the live-view frame and the image browser frame
// present) decide whether a row takes part.
//
// A row whose control is not there is passed over, its stored value untouched, and said
// once in the log. Apply reads the profile's rows in one query. Main thread only.
class brxTProfileEngine
{
public:
    explicit brxTProfileEngine(TfrmMain &AMain);

    void Apply();
    void Save();

    // The keys passed over so far for a missing control or handler, each once.
    QStringList Skipped() const { return FSkippedOrder; }

private:
    bool Connected() const;
    bool Adjusting() const;
    static brxTImageViewer *FrameViewer();
    static bool FrameExists();
    static bool BrowserExists();

    // ---- apply ----
    bool ApplyTakes(const brxTProfileKey &ARow) const;
    // Applies one key; a stored value its control cannot take (a damaged row) gives way to
    // the key's default, with one line in the log, and apply goes on with the next key.
    void ApplyRowOrDefault(const brxTProfileKey &ARow, bool AConnected);
    void ApplyRow(const brxTProfileKey &ARow, bool AConnected);
    void ApplyCameraCombo(const brxTProfileKey &ARow, bool AConnected);
    void ApplyLVImageSize(const brxTProfileKey &ARow);
    void ApplyFolder(const brxTProfileKey &ARow);
    bool SetControl(const brxTProfileKey &ARow, QObject *AControl, const QVariant &AValue);
    void SetFrameLayer(const brxTProfileKey &ARow, const QVariant &AValue);
    void RunHandlers(const brxTProfileKey &ARow, const QString &AHandlers, QObject *AControl, const QVariant &AValue);
    void RunHandler(const brxTProfileKey &ARow, const QString &AHandler, QObject *AControl, const QVariant &AValue);
    QVariant Read(const brxTProfileKey &ARow) const;
    QVariant Default(const brxTProfileKey &ARow) const;

    // ---- save ----
    bool SaveTakes(const brxTProfileKey &ARow) const;
    void SaveRow(const brxTProfileKey &ARow);
    void SaveAskFields();
    std::optional<QVariant> ControlValue(const brxTProfileKey &ARow, QObject *AControl) const;
    std::optional<QVariant> FrameLayerValue(const brxTProfileKey &ARow) const;
    void Write(const brxTProfileKey &ARow, const QVariant &AValue) const;

    // The control of that exact name: a menu item, then the window's controls and the
    // live-view frame's (or the image browser frame's, for its keys); null when none.
    QObject *Find(const QString &AName, bool AInBrowser = false) const;
    QObject *Control(const brxTProfileKey &ARow) const;
    // The named objects of the window and the live-view frame, gathered once a pass.
    void IndexControls();
    void Skip(const brxTProfileKey &ARow, const QString &AWhat);

    TfrmMain &FMain;
    QHash<QString, QPointer<QObject>> FControls; // a handler may delete a control
    QSet<QObject *> FToggled; // checkables whose toggled signal the current apply raised
    QSet<QString> FSkipped;
    QStringList FSkippedOrder;
};

#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class brxTMoveEndWatcher;

// Base of every tool window: the program's font, translation of the window's texts,
// GUI-state management of its controls, a stored position that is checked against the
// monitors, and magnetic docking to the main window once a move ends.
//
// A C++ constructor runs before the subclass has built its controls, so the steps that
// need them (translation, registration with the GUI state manager) run in FinishCreate;
// brxCreateForm calls it right after construction. A window shown without it is finished
// on its first showing. Destruction removes the controls from the GUI state manager.
class brxTForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultMagneticMargin = 20;

    // Results of ShowModal, as the window's ModalResult.
    static constexpr int mrNone = 0;
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // AOwner: the owning window or none. An owned window is a tool window of its owner
    // (a window of its own that the window manager keeps above the owner, also above a
    // maximised main window that shows after it).
    explicit brxTForm(QWidget *AOwner = nullptr);
    ~brxTForm() override;

    // Translates the window and lets the GUI state manager manage its controls and apply
    // the rules to them. Runs once; later calls do nothing.
    void FinishCreate();
    bool IsFinished() const { return FFinished; }

    // Replaces a stored position that lies on no monitor (with the tool-window tolerance)
    // by (50, 50).
    void ValidateFormPosition(int &ALeft, int &ATop) const;
    // The window's background colour.
    void SetColor(const QColor &AColor);

    // Docks the window against FMagneticHostForm when its edges are within FMagneticMargin.
    void SnapToHost();

    // The window's placement values under FAppRootKey / FAppKey, as the placement table
    // lists them for the window's name; nothing happens for a window without a row.
    void LoadPlacement();
    void SavePlacement() const;

    // Shows the window modally through the dialog service and returns ModalResult:
    // mrCancel when the window was closed without one.
    int ShowModal();
    int ModalResult() const { return FModalResult; }
    // A result other than mrNone closes the window.
    void SetModalResult(int AResult);

    brxTMoveEndWatcher &MoveEndWatcher() { return *FMoveEnd; }

    bool FMagneticEnabled = false;
    int FMagneticMargin = DefaultMagneticMargin;
    QPointer<QWidget> FMagneticHostForm; // not owned
    QString FAppRootKey;                 // registry file as brxTRegistry takes it; empty: the user's own
    QString FAppKey;                     // the settings key, "\Software\<short name>"

protected:
    void showEvent(QShowEvent *AEvent) override;
    // The end of a move or resize: snaps when magnetic docking is on.
    virtual void WMExitSizeMove();

private:
    void CreateSkinProvider();

    brxTMoveEndWatcher *FMoveEnd; // owned through the window
    int FModalResult = mrNone;
    bool FFinished = false;
};

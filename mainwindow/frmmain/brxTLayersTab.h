#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QTabWidget;
class QWidget;
class TsEdit;
class TsTabSheet;
class brxTCollapsibleColumn;
class brxTColorTrackBar;
class brxTTrackBar;

// The controls of the main window's "Layers" tab (tsLV): a scroll box (scbxLiveView) of
// collapsible sections holding the check boxes, colour bars, track bars and lists that set
// the software viewer's layers, the ISO pinning controls and the onion skin's file. Every
// control carries its documented name, range, caption and starting value; the main window
// wires their events to its handlers and finds them by name.
class brxTLayersTab
{
public:
    static constexpr int MaxFileNameLength = 255;
    static constexpr const char *FileFilter =
        "All (*.png *.jpg *.bmp);;Portable Network Graphics (*.png);;JPEG Image File (*.jpg);;Bitmaps (*.bmp)";
    static constexpr const char *FilePlaceholder = "Select a file...";
    // The caption of the dialog that chooses the reference image.
    static constexpr const char *FileCaption = "Select Overlay Image";

    // Adds the tab to ATabs.
    explicit brxTLayersTab(QTabWidget *ATabs);

    TsTabSheet *Sheet() const { return FSheet; }
    QScrollArea *ScrollBox() const { return FScrollBox; }

    // The controls by name; null for a name the tab does not have or of another kind.
    QCheckBox *CheckBox(const QString &AName) const;
    brxTTrackBar *TrackBar(const QString &AName) const;
    brxTColorTrackBar *ColorBar(const QString &AName) const;
    QComboBox *Combo(const QString &AName) const;
    brxTCollapsibleColumn *Section(const QString &AName) const;
    TsEdit *FileEdit() const { return FFileEdit; }
    QLabel *ISOPinLabel() const { return FISOPinLabel; }
    QStringList SectionNames() const { return FSectionNames; }

private:
    struct TTrack;
    brxTCollapsibleColumn *AddSection(const char *AName, const char *ATitle);
    void AddCheck(brxTCollapsibleColumn *ASection, const char *AName, const char *ACaption, bool AChecked,
                  const char *AHint = nullptr);
    void AddTrack(brxTCollapsibleColumn *ASection, const TTrack &ATrack);
    void AddColor(brxTCollapsibleColumn *ASection, const char *AName, const char *ATitle, int AColor);
    void AddCombo(brxTCollapsibleColumn *ASection, const char *AName, const QStringList &AItems);
    void AddFileEdit(brxTCollapsibleColumn *ASection);
    void AddISOPinLabel(brxTCollapsibleColumn *ASection);

    TsTabSheet *FSheet;
    QScrollArea *FScrollBox;
    QWidget *FColumn;
    QStringList FSectionNames;
    TsEdit *FFileEdit = nullptr;
    QLabel *FISOPinLabel = nullptr;
};

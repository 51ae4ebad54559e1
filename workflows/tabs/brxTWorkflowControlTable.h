#pragma once

#include <QString>

#include <span>

class QGridLayout;
class QWidget;

// One control of a workflow tab's control panel: its kind, objectName, caption and place
// in the panel's grid, and the range and start value of the kinds that have one. The tabs
// declare their panels as tables of these rows; Build makes the controls.
struct brxTWorkflowControlRow
{
    enum class Kind : quint8
    {
        Label,    // FCaption; FName may be empty
        Button,   // FCaption
        Box,      // check box, FCaption
        Radio,    // FCaption; every radio button is exclusive only with the handlers' help
        Spin,     // FMin..FMax, FValue
        Edit,     // FCaption is the start text
        Progress, // FMin..FMax, FValue
        TrackBar, // FMin..FMax, FValue
        Date,     // today
        Time,     // "00:00:00"
        List,     // a list box, FSpan rows high
    };

    Kind FKind;
    const char *FName;
    const char *FCaption;
    int FRow;
    int FColumn;
    int FSpan = 1; // columns (rows for a list)
    int FMin = 0;
    int FMax = 0;
    int FValue = 0;
};

class brxTWorkflowControlTable
{
public:
    // A panel named APanelName on top of APage's layout (in a scroll area of its own),
    // holding the rows' controls in their grid cells; captions are translated.
    static QWidget *Build(QWidget *APage, const char *APanelName, std::span<const brxTWorkflowControlRow> ARows);
};

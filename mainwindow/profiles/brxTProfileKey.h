#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

// How a profile value is stored (text and bool in VAL_STR, int in VAL_INT, real in
// VAL_DBL). A colour is an int holding a 24-bit colour with red in the low byte; a
// date-time is a real counting days since 30 December 1899.
enum class brxTProfileKind : quint8
{
    Text,
    Bool,
    Int,
    Real,
    Colour,
    DateTime,
};

// A default that is not a constant.
enum class brxTProfileDefaultRule : quint8
{
    Plain,           // FText or FNumber as given
    Translated,      // FText in the current language
    SkinEditColour,  // the skin's edit-field background colour
    DocumentsFolder, // the user's documents folder
    Now,             // the current local date and time
};

struct brxTProfileDefault
{
    const char *FText = nullptr;
    double FNumber = 0;
    brxTProfileDefaultRule FRule = brxTProfileDefaultRule::Plain;
};

// How the value moves between the profile and its control.
enum class brxTProfileAccess : quint8
{
    CameraCombo,    // a camera list: by text, with the camera rules of the pass
    ComboIndex,     // a combo's item index
    Checked,        // a check box, radio button or menu item
    Text,           // an edit's text
    TrimmedText,    // an edit's text, saved trimmed
    Number,         // spin edit value, track bar position; a titled bar saves its integer part
    Collapsed,      // a collapsible container's state
    PanelProperty,  // the GPU display panel's property named after "LV.GL"
    PanelColour,    // the same, a colour in the panel's opaque 32-bit form
    ColourBar,      // a colour bar's colour, unconverted; the frame layer FLayer converted
    DateTime,       // a date edit or time picker
    WebList,        // the web page's action captions, English in the profile
    HostField,      // a property of the main window itself
    CameraIndex,    // the selected body of the camera list
    LVImageSize,    // the three live-view image size menu items
    FrameLayer,     // only the frame part (FLayer); no control of the window
    AskField,       // the Ask list builder reads it; save resets and writes the fields
};

// When apply reads a row.
enum class brxTProfileApplyWhen : quint8
{
    Always,
    BodyCombo,        // adjusting on: connected by text with handler, else the one stored item
    StorageCombo,     // as BodyCombo, connected only when the text is offered
    ImageTypeCombo,   // as StorageCombo, the handler only for a Nikon
    FlashManualCombo, // as BodyCombo, connected only when cbFlashMode offers "Manual"
    FlashCommandCombo,// as BodyCombo, connected only when cbFlashMode offers "Command"
    LVImageSize,      // adjusting on, connected, and the body has feature 19
    ISOPinning,       // only while UseLiveViewGL is off
    Browser,          // only while the image browser frame exists
    FirstRunFolder,   // the first run sets its own folder instead
    Never,            // never read by apply
};

// When save writes a row.
enum class brxTProfileSaveWhen : quint8
{
    Always,
    AdjustConnected, // adjusting on and connected
    Adjust,          // adjusting on
    Frame,           // only while the live-view frame exists
    Browser,         // only while the image browser frame exists
    AskField,        // reset to "@ASK<n>" and empty, then the fields in use
};

// One profile key: its stored kind and default, the control (exact object name) it moves
// to and from, when each direction takes it, the handler apply runs after setting it, the
// live-view frame's layer it also reaches, and its place in save's order. The table is in
// apply order.
//
// Handler: null none; "@click" raises the control's own user signal (clicked, triggered,
// activated), so that whatever listens follows; another "@..." is a step of the engine;
// any other name is a method of the main window run by name.
struct brxTProfileKey
{
    const char *FKey;
    brxTProfileKind FKind;
    brxTProfileDefault FDefault;
    const char *FControl;
    brxTProfileAccess FAccess;
    brxTProfileApplyWhen FApply;
    brxTProfileSaveWhen FSave;
    int FSaveOrder;
    const char *FHandler = nullptr;
    const char *FLayer = nullptr; // frame part: layer name, "Background", "Button" ...

    QString Key() const { return QString::fromLatin1(FKey); }

    // Every key of the window in apply order.
    static std::span<const brxTProfileKey> All();
    static const brxTProfileKey *Find(const QString &AKey);
};

#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QSpinBox;
class QTimer;
class QWidget;
class TsCheckBox;
class brxTTriggerHost;
class brxTTriggerLog;

// Which trigger a reaction serves: the suffix of its controls' names ("Sound" gives
// cbActionEnableSound), its profile area and its rules.
struct brxTTriggerKind
{
    const char *FSuffix;
    const char *FArea;
    const char *FLogName;
    // Motion also holds off while its movie timer runs, and its reset clears the motion
    // layer's history.
    bool FMotion;
};

inline constexpr brxTTriggerKind brxTriggerSound{"Sound", "TRSOUND", "memLogSound", false};
inline constexpr brxTTriggerKind brxTriggerMotion{"Motion", "TRMOTION", "memLogMotion", true};

// The action section of the sound and motion tabs, and the rule that turns an event into
// an action: a pick list of every action with its "Enable" box, a reset time that ignores
// further events, and the movie duration of the action that records a movie ("LV - Action
// Record by Duration", id 85, which only these triggers perform) through the live-view
// frame's record button. Its log shows the newest line at the top.
class brxTTriggerReaction : public QObject
{
    Q_OBJECT

public:
    static constexpr int RecordByDurationId = 85;

    // Builds the controls into AParent (its layout is the caller's).
    brxTTriggerReaction(const brxTTriggerKind &AKind, brxTTriggerHost &AHost, QWidget *AParent);

    // The section's controls, for the tab to lay out.
    QWidget *Section() const { return FSection; }

    // Fills the pick list again (in the current language), keeping the chosen position.
    void FillActionList();

    // The event happened: runs the rule (hold-off, log, action).
    void DoTrigger();
    bool HoldingOff() const;

    // ---- handlers ----
    void cbActionEnableClick();
    void cbActionExit();
    void spnActionResetExit();
    void spnMovieDurationExit();
    void tmrResetTimer();
    void tmrMovieTimer();
    void mnuClearClick();

    // ---- controls ----
    TsCheckBox *cbActionEnable;
    QComboBox *cbAction;
    QSpinBox *spnActionReset;
    QSpinBox *spnMovieDuration;
    brxTTriggerLog *memLog;
    QTimer *tmrReset;
    QTimer *tmrMovie;

    // Logs "Action: <text>" at the top.
    void LogAction(const QString &AText);
    void Log(const QString &AText);

private:
    QString Key(const char *AControl) const;
    QString Name(const char *APrefix) const;
    void StartReset();

    const brxTTriggerKind &FKind;
    brxTTriggerHost &FHost;
    QWidget *FSection;
};

/*
 * Turns a theme file plus a hue, saturation and brightness shift into the application's palette
 * and section colours. The setters here store their value and call Changed, which applies at once
 * or leaves FPending set for the closing EndUpdate. ApplySkin then runs ApplyOnce until nothing is
 * pending or its rounds are used up: load, recolour, refresh, notify. A theme that fails to load
 * leaves FTheme in place, so the last good theme stays in use.
 */
#include "foundation/skin/BRXTsSkinManager.h"

#include "foundation/skin/brxTHsvColor.h"
#include "foundation/skin/brxTSkinClient.h"
#include "foundation/widgets/BRXTsGroupBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

namespace {

BRXTsSkinManager *&DefaultSlot()
{
    static BRXTsSkinManager *manager = nullptr;
    return manager;
}

// Null without an application object or with a plain QCoreApplication; callers then skip palette
// and window work.
QApplication *GuiApplication()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

// Re-runs a change that arrived while one was being applied, a few times at most, so a
// notice handler that changes the skin again cannot loop for ever.
constexpr int MaxFollowUpChanges = 4;

} // namespace

BRXTsSkinManager::BRXTsSkinManager(QObject *AOwner)
    : QObject(AOwner), FbrxColorProfile(std::make_unique<brxTColorProfile>())
{
    if (!DefaultSlot())
        DefaultSlot() = this;
}

BRXTsSkinManager::~BRXTsSkinManager()
{
    // Runs while the saved palette and the sections still exist. No notice is raised, and another
    // living manager does not move up to be the default.
    if (FLookApplied)
        RestoreLook();
    FClients.clear();
    if (DefaultSlot() == this)
        DefaultSlot() = nullptr;
}

BRXTsSkinManager *BRXTsSkinManager::DefaultManager()
{
    return DefaultSlot();
}

// --- themes ---------------------------------------------------------------------------------

void BRXTsSkinManager::SetSkinDirectory(const QString &AFolder)
{
    // Cleaned first so that "skins/" and "skins" compare equal and cause no second apply.
    const QString folder = QDir::cleanPath(AFolder);
    if (folder == FSkinDirectory)
        return;
    FSkinDirectory = folder;
    Changed();
}

QList<brxTThemeFile> BRXTsSkinManager::LoadThemes() const
{
    QList<brxTThemeFile> themes;
    // An empty path would make QDir list the current directory.
    if (FSkinDirectory.isEmpty())
        return themes;
    const QDir folder(FSkinDirectory);
    const QStringList files = folder.entryList({QStringLiteral("*") + QLatin1String(brxTThemeFile::Extension)},
                                               QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString &file : files) {
        try {
            themes.append(brxTThemeFile::Load(folder.filePath(file)));
        } catch (const brxEThemeFile &error) {
            qWarning("Theme left out: %s", error.what());
        }
    }
    return themes;
}

QStringList BRXTsSkinManager::GetSkinNames() const
{
    QStringList names;
    for (const brxTThemeFile &theme : LoadThemes())
        names.append(theme.Name());
    return names;
}

// Reads the whole folder through LoadThemes, so a theme file that fails to load counts as absent.
// The comparison is case-sensitive.
bool BRXTsSkinManager::ThemeExists(const QString &AName) const
{
    return !AName.isEmpty() && GetSkinNames().contains(AName);
}

QString BRXTsSkinManager::ThemePath(const QString &AName) const
{
    return QDir(FSkinDirectory).filePath(AName + QLatin1String(brxTThemeFile::Extension));
}

void BRXTsSkinManager::SetSkinName(const QString &AName)
{
    if (AName == FSkinName)
        return;
    FSkinName = AName;
    Changed();
}

void BRXTsSkinManager::SetActive(bool AActive)
{
    if (AActive == FActive)
        return;
    FActive = AActive;
    Changed();
}

void BRXTsSkinManager::SetHueOffset(int AValue)
{
    SetShiftValue(FShift.HueOffset, AValue);
}

void BRXTsSkinManager::SetSaturation(int AValue)
{
    SetShiftValue(FShift.Saturation, AValue);
}

void BRXTsSkinManager::SetBrightness(int AValue)
{
    SetShiftValue(FShift.Brightness, AValue);
}

void BRXTsSkinManager::SetShiftValue(int &AField, int AValue)
{
    if (AValue == AField)
        return;
    AField = AValue;
    Changed();
}

void BRXTsSkinManager::LoadTheme(const QString &AFolder, const QString &ATheme, const QString &ADefaultTheme,
                                 int AHueOffset, int ASaturation, int ABrightness)
{
    BeginUpdate();
    SetSkinDirectory(AFolder);
    // The folder has to be set before this line, because ThemeExists searches FSkinDirectory.
    SetSkinName(ThemeExists(ATheme) ? ATheme : ADefaultTheme);
    SetHueOffset(AHueOffset);
    SetSaturation(ASaturation);
    SetBrightness(ABrightness);
    SetActive(true);
    EndUpdate(true, true);
}

// With a global hue of 30 and an offset of 50 the difference is -20, returned as 340. With hue 200
// and offset -170 it is 370, returned unchanged.
int BRXTsSkinManager::SkinHueTurn() const
{
    const int turn = brxTHsvColor::FromColor(FColors.GlobalColor()).WholeHue() - FShift.HueOffset;
    return turn < 0 ? turn + 360 : turn;
}

void BRXTsSkinManager::BeginUpdate()
{
    ++FUpdateCount;
}

// A call without a matching BeginUpdate is ignored. In nested updates the inner calls only count
// down, so the ARepaint of the outermost call is the one that counts; RepaintForms reads it
// through FRepaintOnApply.
void BRXTsSkinManager::EndUpdate(bool ARepaint, bool)
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount > 0 || !FPending)
        return;
    FRepaintOnApply = ARepaint;
    ApplySkin();
    FRepaintOnApply = true;
}

// --- applying a change ----------------------------------------------------------------------

void BRXTsSkinManager::Changed()
{
    FPending = true;
    if (FUpdateCount == 0 && !FApplying)
        ApplySkin();
}

void BRXTsSkinManager::ApplySkin()
{
    // Clears the flag on leaving by an exception too; otherwise SkinChanging would stay true and
    // Changed would apply nothing more.
    struct TApplying
    {
        bool &Flag;
        explicit TApplying(bool &AFlag) : Flag(AFlag) { Flag = true; }
        ~TApplying() { Flag = false; }
    } applying(FApplying);
    for (int round = 0; FPending && round < MaxFollowUpChanges; ++round) {
        // Cleared before the round, so a change made by a handler during it shows up as a new
        // request and gets another round.
        FPending = false;
        ApplyOnce();
    }
    // A request still pending after the fourth round is dropped. Its setting keeps the new value
    // and shows with the next change.
    FPending = false;
}

// Returns nothing both when the theme in use is already the wanted one and when loading failed;
// ApplyOnce goes on in either case if FTheme is set.
std::optional<brxTThemeFile> BRXTsSkinManager::LoadWanted()
{
    const QString path = ThemePath(FSkinName);
    // A change of shift alone reuses the theme already read.
    if (FTheme && path == FThemePath)
        return std::nullopt;
    try {
        if (FSkinName.isEmpty() || FSkinName.contains(QLatin1Char('/')) || FSkinDirectory.isEmpty())
            throw brxEThemeFile(QStringLiteral("no theme \"%1\" in the skin folder \"%2\"").arg(FSkinName, FSkinDirectory));
        if (!QFileInfo::exists(path))
            throw brxEThemeFile(QStringLiteral("the skin folder \"%1\" has no theme \"%2\"").arg(FSkinDirectory, FSkinName));
        brxTThemeFile theme = brxTThemeFile::Load(path);
        FLastError.clear();
        return theme;
    } catch (const brxEThemeFile &error) {
        FLastError = QString::fromStdString(error.what());
        qWarning("Theme refused: %s", error.what());
        // Taking the name back also allows a retry: asking for the refused theme again differs
        // from FSkinName and so counts as a change.
        FSkinName = FTheme ? FTheme->Name() : QString();
        return std::nullopt;
    }
}

void BRXTsSkinManager::ApplyOnce()
{
    if (!FActive) {
        // Switching the skin off raises no notices: the changed notice belongs to an
        // active skin, and a changing notice without it would leave listeners waiting.
        if (FLookApplied)
            RestoreLook();
        return;
    }
    std::optional<brxTThemeFile> loaded = LoadWanted();
    if (!loaded && !FTheme)
        return; // nothing usable: the program keeps its own look
    // Handlers get the new name here, while Theme and SkinColors still give the old theme and
    // colours.
    BeforeSkinChange();
    if (loaded) {
        FTheme = std::move(loaded);
        FThemePath = ThemePath(FTheme->Name());
    }
    // Built from the unshifted theme each time, so shifts do not add up: an offset of 40 followed
    // by 60 gives 60, not 100.
    FColors = brxTSkinColors(*FTheme, FShift);
    LockForms();
    ApplyLook();
    AfterSkinChange();
}

void BRXTsSkinManager::LockForms()
{
    FLockedForms.clear();
    if (!GuiApplication())
        return;
    for (QWidget *form : QApplication::topLevelWidgets()) {
        // Windows whose updates are already off are not listed, so RepaintForms does not switch on
        // what other code switched off.
        if (form->isVisible() && form->updatesEnabled()) {
            form->setUpdatesEnabled(false);
            FLockedForms.append(form);
        }
    }
}

void BRXTsSkinManager::ApplyLook()
{
    if (!GuiApplication())
        return;
    // Saved only on the first apply; a later save would take a theme's palette for the program's
    // own.
    if (!FLookApplied) {
        FSavedPalette = QGuiApplication::palette();
        FLookApplied = true;
    }
    QApplication::setPalette(FColors.ToPalette());
    FSections.ApplyAll(&FColors);
}

void BRXTsSkinManager::RestoreLook()
{
    FLookApplied = false;
    FSections.ApplyAll(nullptr);
    if (GuiApplication())
        QApplication::setPalette(FSavedPalette);
}

void BRXTsSkinManager::BeforeSkinChange()
{
    if (FOnSkinChangingEvent)
        FOnSkinChangingEvent(FSkinName);
}

void BRXTsSkinManager::AfterSkinChange()
{
    if (!FActive)
        return;
    // The profile comes first so that windows and clients painting below find the new colours in
    // it.
    FbrxColorProfile->UpdateColors();
    RepaintForms();
    BRXTweakAllForms();
    // A client that fails ends the round silently: the others keep their old colours until
    // the next change, and the owner is told all the same.
    const QList<QPointer<QObject>> clients = FClients;
    // Walks a copy, so a client may register or unregister controls from its own handler.
    try {
        for (const QPointer<QObject> &entry : clients)
            if (auto *client = dynamic_cast<brxTSkinClient *>(entry.data()))
                client->AfterSkinChange();
    } catch (...) {
    }
    FClients.removeAll(QPointer<QObject>());
    if (FOnSkinChangedEvent)
        FOnSkinChangedEvent(FSkinName);
}

// --- clients --------------------------------------------------------------------------------

void BRXTsSkinManager::RegisterClient(QObject *AClient)
{
    if (AClient && !IsClient(AClient))
        FClients.append(AClient);
}

void BRXTsSkinManager::UnRegisterClient(QObject *AClient)
{
    FClients.removeIf([AClient](const QPointer<QObject> &AEntry) { return !AEntry || AEntry.data() == AClient; });
}

bool BRXTsSkinManager::IsClient(const QObject *AClient) const
{
    // The null test keeps a null AClient from matching the entry of a destroyed control.
    return std::any_of(FClients.cbegin(), FClients.cend(),
                       [AClient](const QPointer<QObject> &AEntry) { return AEntry && AEntry.data() == AClient; });
}

int BRXTsSkinManager::ClientCount() const
{
    return static_cast<int>(std::count_if(FClients.cbegin(), FClients.cend(),
                                          [](const QPointer<QObject> &AEntry) { return !AEntry.isNull(); }));
}

// --- after a change -------------------------------------------------------------------------

void BRXTsSkinManager::RepaintForms()
{
    // Emptying the member first means a further call has nothing left to unlock. Unlocking comes
    // before the repaint test, so without an immediate repaint the windows still paint later from
    // the event loop.
    const QList<QPointer<QWidget>> locked = std::exchange(FLockedForms, {});
    for (const QPointer<QWidget> &form : locked)
        if (form)
            form->setUpdatesEnabled(true);
    if (!GuiApplication() || !FRepaintOnApply)
        return;
    for (QWidget *form : QApplication::topLevelWidgets())
        if (form->isVisible())
            form->repaint();
}

void BRXTsSkinManager::BRXTweakAllForms()
{
    if (!GuiApplication())
        return;
    for (QWidget *form : QApplication::topLevelWidgets())
        if (form->isVisible())
            BRXTweakContainer(form);
}

void BRXTsSkinManager::BRXTweakContainer(QWidget *AParent)
{
    for (QObject *child : AParent->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // Windows are skipped because BRXTweakAllForms visits the visible ones itself.
        if (!control || control->isWindow())
            continue;
        if (qobject_cast<BRXTsGroupBox *>(control)) {
            // The control's own setting, not the one it inherits from a disabled parent:
            // writing the inherited one back would pin it disabled.
            const bool enabled = !control->testAttribute(Qt::WA_ForceDisabled);
            // Setting the present value again would have no effect, so the opposite goes first: a
            // box set to enabled gets false, then true.
            control->setEnabled(!enabled);
            control->setEnabled(enabled);
        }
        BRXTweakContainer(control);
    }
}

void BRXTsSkinManager::SetSkinSection(QWidget *AWidget, const QString &ASection)
{
    if (!AWidget)
        return;
    BRXTsSkinManager *manager = DefaultManager();
    if (!manager) {
        // An invalid QVariant removes the dynamic property altogether.
        AWidget->setProperty(SkinSectionProperty, ASection.isEmpty() ? QVariant() : QVariant(ASection));
        return;
    }
    // Null colours mean that no theme is applied; ApplyLook hands the sections their colours
    // later.
    manager->FSections.Set(AWidget, ASection, manager->FLookApplied ? &manager->FColors : nullptr);
    AWidget->update();
}

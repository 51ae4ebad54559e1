/*
 * Builds a private modules folder for camera tests and talks to the simulated camera inside it.
 * The constructor turns body names into a list of library files for the stage, and the set-up
 * points the driver at that folder. The test reaches the same files by its own route: a module is
 * loaded on first use and kept, one exported function is looked up by name, and a missing module
 * or function turns into an empty or failing result.
 */
#include "tests/camera/nikon/brxTStagedMaid.h"

#include "camera/dsusb/brxTDSUSB.h"
#include "camera/nikon/brxNikonTypes.h"
#include "simulators/maid/SimMaid.h"
#include "simulators/rig/SimRigTrigger.h"

#include <string>

namespace {

QStringList Libraries(const QStringList &ABodies, bool AWithCable)
{
    QStringList files = {QString::fromLatin1(vtest::StagedModules::RigLibrary)};
    if (AWithCable)
        files.append(QString::fromLatin1(brxTDSUSB::LibraryFileName));
    for (const QString &body : ABodies) {
        files.append(brxTStagedMaid::ModulePath(body));
        const QString old = brxTStagedMaid::ModulePath(body, true);
        // When a body has one path for both variants, the list keeps a single entry for it.
        if (!files.contains(old))
            files.append(old);
    }
    return files;
}

// The module the driver loads, counting the times it lets one go.
class CountingModule final : public brxTMaidModule
{
public:
    CountingModule(std::unique_ptr<brxTMaidModule> AModule, std::shared_ptr<int> AUnloads)
        : FModule(std::move(AModule)), FUnloads(std::move(AUnloads))
    {}
    void *Symbol(const char *AName) const override { return FModule->Symbol(AName); }
    bool Unload() override
    {
        // Counted before the call is passed on, so an unload that fails counts as well.
        ++*FUnloads;
        return FModule->Unload();
    }

private:
    std::unique_ptr<brxTMaidModule> FModule;
    // Shared with the brxTStagedMaid that made the set-up, so the count can still be read after
    // the driver has destroyed this module.
    std::shared_ptr<int> FUnloads;
};

// Calls ARead twice: with no buffer to learn the length, then to fill one. A length of 5 allocates
// 6 bytes, leaving room for a terminator, and the second answer trims the string back to 5.
QString Text(const std::function<int(char *, int)> &ARead)
{
    std::string text(std::size_t(ARead(nullptr, 0)) + 1, '\0');
    text.resize(std::size_t(ARead(text.data(), int(text.size()))));
    return QString::fromStdString(text);
}

} // namespace

brxTStagedMaid::brxTStagedMaid(const QByteArray &AIni, const QStringList &ABodies, bool AWithCable)
    : FStage(Libraries(ABodies, AWithCable), AIni)
{}

brxTStagedMaid::~brxTStagedMaid() = default;

QString brxTStagedMaid::ModulePath(const QString &ABody, bool AOld)
{
    const std::optional<brxTBody> body = ConvertStringToBody(ABody);
    // A name that converts to no body gives just the folder, such as "X/", with no file after it.
    return ABody + u'/' + (body ? brxNikonTypes::ModuleFile(*body, AOld) : QString());
}

brxTNikonSetup brxTStagedMaid::Setup() const
{
    brxTNikonSetup setup;
    setup.FPathModules = FStage.Modules();
    // The lambda holds its own reference to the counter and not to this object, so the set-up may
    // outlive it.
    setup.FOpenModule = [unloads = FUnloads](const QString &AFile) -> std::unique_ptr<brxTMaidModule> {
        std::unique_ptr<brxTMaidModule> module = brxTMaidModule::OpenLibrary(AFile);
        // A failed load has to stay null: wrapped in a CountingModule it would look loaded, and
        // the first call would go through a null pointer.
        if (!module)
            return nullptr;
        return std::make_unique<CountingModule>(std::move(module), unloads);
    };
    return setup;
}

// Modules opened here bypass CountingModule, so they never add to Unloads().
void *brxTStagedMaid::Symbol(const QString &ABody, bool AOld, const char *AName)
{
    const QString path = FStage.Modules() + ModulePath(ABody, AOld);
    auto &module = FModules[path];
    // A failed load leaves a null entry under its path, so the next call tries again.
    if (!module)
        module = brxTMaidModule::OpenLibrary(path);
    return module ? module->Symbol(AName) : nullptr;
}

QString brxTStagedMaid::Identity(const QString &ABody, bool AOld)
{
    auto *identity = reinterpret_cast<SimMaid_IdentityProc *>(Symbol(ABody, AOld, "SimMaid_Identity"));
    return identity ? Text(identity) : QString();
}

QStringList brxTStagedMaid::Journal(const QString &ABody)
{
    auto *journal = reinterpret_cast<SimMaid_JournalProc *>(Symbol(ABody, false, "SimMaid_Journal"));
    const QString text = journal ? Text(journal) : QString();
    // Splitting an empty text would give a list of one empty line, so an empty journal is answered
    // apart.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

bool brxTStagedMaid::ClearJournal(const QString &ABody)
{
    auto *clear = reinterpret_cast<SimMaid_ClearJournalProc *>(Symbol(ABody, false, "SimMaid_ClearJournal"));
    if (clear)
        clear();
    return clear != nullptr;
}

int brxTStagedMaid::TurnDial(quint32 ACap, quint32 AValue, const QString &ABody)
{
    auto *turn = reinterpret_cast<SimMaid_TurnDialProc *>(Symbol(ABody, false, "SimMaid_TurnDial"));
    return turn ? turn(ACap, AValue) : brxMaidResult_MissingComponent;
}

bool brxTStagedMaid::PressShutter(const QString &ABody)
{
    auto *press = reinterpret_cast<SimMaid_PressShutterProc *>(Symbol(ABody, false, "SimMaid_PressShutter"));
    return press && press() == 1;
}

std::optional<double> brxTStagedMaid::ReadValue(quint32 ACap, const QString &ABody)
{
    auto *read = reinterpret_cast<SimMaid_ReadValueProc *>(Symbol(ABody, false, "SimMaid_ReadValue"));
    double value = 0;
    if (!read || read(ACap, &value) != brxMaidResult_Success)
        return std::nullopt;
    return value;
}

QByteArray brxTStagedMaid::LastMovie(const QString &ABody)
{
    auto *movie = reinterpret_cast<SimMaid_LastMovieProc *>(Symbol(ABody, false, "SimMaid_LastMovie"));
    if (!movie)
        return {};
    // Movie bytes are binary, so the buffer has exactly the size asked for, without the extra byte
    // Text() needs.
    QByteArray bytes(movie(nullptr, 0), '\0');
    movie(bytes.data(), int(bytes.size()));
    return bytes;
}

bool brxTStagedMaid::Shoot()
{
    if (SimRig_ShutterLine(1) != 1)
        return false;
    SimRig_ShutterLine(0);
    return true;
}

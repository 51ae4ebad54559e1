#include "platform/db/brxTDBConnectionFactory.h"

#include "platform/db/brxTFirebirdLock.h"

#include <QFileInfo>
#include <QSqlError>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

namespace {

std::atomic<quint64> NextSerial{1};

struct TDriver
{
    brxTDBProvider Provider;
    const char *Name;    // the Qt SQL driver
    const char *Caption; // as error texts name it
};

constexpr TDriver Drivers[] = {
    {brxTDBProvider::Firebird, "QIBASE", "Firebird"},
    {brxTDBProvider::ODBC, "QODBC", "ODBC"},
};

const TDriver &DriverOf(brxTDBProvider AProvider)
{
    for (const TDriver &driver : Drivers) {
        if (driver.Provider == AProvider)
            return driver;
    }
    return Drivers[0];
}

} // namespace

// What a factory shares with the threads that hold its connections, so that whichever of
// the two ends first closes the connection exactly once.
struct brxTDBConnectionFactory::TState
{
    quint64 FSerial = NextSerial++;
    std::mutex FLock;
    std::set<QString> FNames;
    // The embedded engine puts every attach that comes while the process's first attach to
    // a file still runs to sleep for a whole second: a pipeline whose workers all attach at
    // once lost that second on all but one. Until one of this factory's connections has
    // opened, opens go one at a time; after that, side by side.
    std::mutex FFirstOpen;
    std::atomic<bool> FOpened{false};

    void Add(const QString &AName)
    {
        const std::lock_guard lock(FLock);
        FNames.insert(AName);
    }

    void Release(const QString &AName)
    {
        const std::lock_guard lock(FLock);
        if (FNames.erase(AName) > 0)
            QSqlDatabase::removeDatabase(AName);
    }

    void ReleaseAll()
    {
        const std::lock_guard lock(FLock);
        for (const QString &name : FNames)
            QSqlDatabase::removeDatabase(name);
        FNames.clear();
    }
};

namespace {

// The connections a thread holds; destroyed, and so closed, when the thread ends.
class TThreadConnections
{
public:
    ~TThreadConnections()
    {
        for (const auto &[state, name] : FEntries) {
            if (const auto alive = state.lock())
                alive->Release(name);
        }
    }

    void Add(const std::shared_ptr<brxTDBConnectionFactory::TState> &AState, const QString &AName)
    {
        std::erase_if(FEntries, [](const auto &AEntry) { return AEntry.first.expired(); });
        FEntries.emplace_back(AState, AName);
    }

private:
    std::vector<std::pair<std::weak_ptr<brxTDBConnectionFactory::TState>, QString>> FEntries;
};

thread_local TThreadConnections ThreadConnections;

} // namespace

brxTDBConnectionFactory::brxTDBConnectionFactory(brxTDBConnectionInfo AInfo, brxTDBMonitor &AMonitor)
    : FInfo(std::move(AInfo)), FMonitor(&AMonitor), FState(std::make_shared<TState>())
{}

brxTDBConnectionFactory::~brxTDBConnectionFactory()
{
    FState->ReleaseAll();
}

QString brxTDBConnectionFactory::ThisThreadName() const
{
    return QStringLiteral("brxdb%1@%2")
        .arg(FState->FSerial)
        .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()), 0, 16);
}

int brxTDBConnectionFactory::OpenCount() const
{
    const std::lock_guard lock(FState->FLock);
    return static_cast<int>(FState->FNames.size());
}

QString brxTDBConnectionFactory::Open(QSqlDatabase &ADatabase) const
{
    const TDriver &driver = DriverOf(FInfo.FProvider);
    if (!ADatabase.isValid())
        return QStringLiteral("The %1 database driver (%2) is not available.")
            .arg(QLatin1String(driver.Caption), QLatin1String(driver.Name));
    if (FInfo.IsEmbedded()) {
        // The engine would say "I/O error"; a missing file is the common case and deserves
        // its name. An attach never creates a database.
        const QFileInfo file(FInfo.FDatabase);
        if (FInfo.FDatabase.isEmpty() || !file.isFile())
            return QStringLiteral("Database file not found: \"%1\"").arg(FInfo.FDatabase);
        brxTFirebirdLock::Prepare();
    }
    if (ADatabase.open())
        return QString();
    const QString what =
        FInfo.FProvider == brxTDBProvider::ODBC ? QStringLiteral("data source") : QStringLiteral("database");
    return QStringLiteral("Unable to open %1 \"%2\": %3")
        .arg(what, FInfo.FDatabase, ADatabase.lastError().text());
}

brxTDBConnection brxTDBConnectionFactory::Connection()
{
    const QString name = ThisThreadName();
    if (!QSqlDatabase::contains(name)) {
        QSqlDatabase created = QSqlDatabase::addDatabase(QLatin1String(DriverOf(FInfo.FProvider).Name), name);
        created.setDatabaseName(FInfo.FDatabase);
        created.setUserName(FInfo.FUserName);
        created.setPassword(FInfo.FPassword);
        QStringList options;
        if (FInfo.FProvider == brxTDBProvider::Firebird) {
            if (!FInfo.IsEmbedded()) {
                created.setHostName(FInfo.FHost);
                created.setPort(FInfo.FPort);
            }
            options << QStringLiteral("ISC_DPB_LC_CTYPE=") + FInfo.FCharSet;
        }
        if (!FInfo.FConnectOptions.isEmpty())
            options << FInfo.FConnectOptions;
        created.setConnectOptions(options.join(QLatin1Char(';')));
        FState->Add(name);
        ThreadConnections.Add(FState, name);
    }
    QSqlDatabase database = QSqlDatabase::database(name, false);
    QString error;
    if (!database.isOpen()) {
        std::unique_lock first(FState->FFirstOpen, std::defer_lock);
        if (!FState->FOpened) {
            first.lock();
            if (FState->FOpened)
                first.unlock();
        }
        error = Open(database);
        if (error.isEmpty()) {
            FState->FOpened = true;
        } else {
            brxTDBMonitorEvent event;
            event.FKind = brxTDBMonitorEvent::Error;
            event.FConnection = name;
            event.FText = QStringLiteral("CONNECT '%1'").arg(FInfo.FDatabase);
            event.FMessage = error;
            FMonitor->Report(event);
        }
    }
    return brxTDBConnection(std::move(database), *FMonitor, error);
}

void brxTDBConnectionFactory::CloseThisThread()
{
    FState->Release(ThisThreadName());
}

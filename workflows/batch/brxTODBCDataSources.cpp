/*
 * Reads the data source names from the ODBC driver manager, in two passes over one environment
 * handle that lives only for the call. If the environment cannot be opened, the list holds just
 * the closing NoDataSource entry.
 */
#include "workflows/batch/brxTODBCDataSources.h"

#include "workflows/batch/brxTBatchDatabase.h"

#include <sql.h>
#include <sqlext.h>

#include <memory>

namespace {

// Frees the handle on each way out, also when setting the version fails after the allocation.
struct TEnvironmentFree
{
    void operator()(SQLHENV AHandle) const { SQLFreeHandle(SQL_HANDLE_ENV, AHandle); }
};
using TEnvironment = std::unique_ptr<std::remove_pointer_t<SQLHENV>, TEnvironmentFree>;

TEnvironment OpenEnvironment()
{
    SQLHENV handle = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle)))
        return nullptr;
    TEnvironment environment(handle);
    // The driver manager wants the ODBC version set before the environment is used; without it
    // SQLDataSources fails with a sequence error. The attribute is an integer passed in the
    // pointer argument itself, hence the casts.
    if (!SQL_SUCCEEDED(SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(static_cast<quintptr>(SQL_OV_ODBC3)), 0)))
        return nullptr;
    return environment;
}

// The names of one list: the user's or the system's data sources.
QStringList Names(SQLHENV AEnvironment, SQLUSMALLINT AFirst)
{
    QStringList names;
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLUSMALLINT direction = AFirst;
    // AFirst selects the list and its first entry; SQL_FETCH_NEXT then goes on within that list.
    // The end of the list and an error both end the loop, keeping the names read so far. A
    // description too long for its buffer still counts as success.
    while (SQL_SUCCEEDED(SQLDataSources(AEnvironment, direction, name, sizeof(name), &nameLength, description,
                                        sizeof(description), &descriptionLength))) {
        names << QString::fromLocal8Bit(reinterpret_cast<const char *>(name));
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

} // namespace

QStringList brxTODBCDataSources::ListODBCDataSources()
{
    QStringList names;
    if (const TEnvironment environment = OpenEnvironment()) {
        names << Names(environment.get(), SQL_FETCH_FIRST_USER);
        names << Names(environment.get(), SQL_FETCH_FIRST_SYSTEM);
    }
    names << QLatin1String(brxTBatchDatabase::NoDataSource);
    return names;
}

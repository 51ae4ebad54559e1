#pragma once

#include <QStringList>

// The ODBC data sources the driver manager knows, as the DSN lists of the batch editor
// offer them: the user's data sources, then the system's, each in the manager's order,
// then "---" (none). A list the manager cannot give contributes nothing.
class brxTODBCDataSources
{
public:
    static QStringList ListODBCDataSources();
};

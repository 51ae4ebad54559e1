/*
 * Fills one data set from either the internal job statement or the external print query, and
 * reopens it with a search condition on demand. Each loader sets the key handling and calls Load,
 * which records the unfiltered statement, parameters and columns as the base. A search is built
 * from that base, so a new one replaces the last instead of adding to it. Load, SetSearch and
 * ClearFilter all open through Open, which keeps and reports the error.
 */
#include "workflows/batch/brxTBatchSetup.h"

#include "foundation/settings/TSettings.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "workflows/batch/brxTBatchConnection.h"
#include "workflows/batch/brxTBatchDatabase.h"
#include "workflows/batch/brxTBatchSearchFilter.h"

brxTBatchSetup::brxTBatchSetup(brxTBatchConnection &AConnection, QObject *AOwner)
    : QObject(AOwner), FConnection(AConnection), FQuery(new brxTDataSet(this)), FSource(new brxTDataSource(this))
{
    FQuery->setObjectName(QStringLiteral("qrySetup"));
    FSource->setObjectName(QStringLiteral("dsSetup"));
    FSource->SetDataSet(FQuery);
    connect(&FConnection, &brxTBatchConnection::Closing, this, &brxTBatchSetup::Release);
}

// Runs when the connection announces that it is closing, so that the data set lets go of it. The
// base statement and the search text stay, and a later search can open them on the factory present
// then.
void brxTBatchSetup::Release()
{
    FQuery->Close();
    FQuery->SetConnection(nullptr);
}

bool brxTBatchSetup::LoadInternalSetup()
{
    FQuery->SetKeyFields(QStringLiteral("ID"));
    FQuery->SetKeyGenerator(QLatin1String(brxTBatchDatabase::GeneratorName));
    return Load(TSource::Internal, QLatin1String(InternalStatement),
                {{QStringLiteral("JOB"), FConnection.Settings().FBatchDataSourceJob}});
}

bool brxTBatchSetup::LoadExternalSetup()
{
    // Both sources share one data set, so the ID key and its generator must be taken off before a
    // foreign statement is opened.
    FQuery->SetKeyFields(QString());
    FQuery->SetKeyGenerator(QString());
    return Load(TSource::External, FConnection.Settings().FBatchExternalPrintQuery, {});
}

bool brxTBatchSetup::Load(TSource AKind, const QString &ASql, const QVariantMap &AParams)
{
    FQuery->Close();
    FSourceKind = AKind;
    FBaseSql = ASql;
    FBaseParams = AParams;
    FBaseColumns.clear();
    if (!Open(ASql, AParams))
        return false;
    // The names come from the unfiltered result because the external search needs them. With a
    // search pending, a load thus opens the data set twice: first whole, then narrowed.
    for (const auto &column : FQuery->Columns())
        FBaseColumns << column.FName;
    return FSearch.isEmpty() || SetSearch(FSearch);
}

bool brxTBatchSetup::Open(const QString &ASql, const QVariantMap &AParams)
{
    FLastError.clear();
    FQuery->SetConnection(FConnection.Factory());
    FQuery->SetSQL(ASql);
    for (auto it = AParams.cbegin(); it != AParams.cend(); ++it)
        FQuery->SetParam(it.key(), it.value());
    if (!FConnection.Factory()) {
        FLastError = QStringLiteral("The batch data source is not connected.");
    } else if (FQuery->Open()) {
        FQuery->First();
        return true;
    } else {
        FLastError = FQuery->LastError();
    }
    brxTBatchDatabase::ReportError(FConnection.Monitor(), FLastError);
    return false;
}

bool brxTBatchSetup::SetSearch(const QString &ASearch)
{
    if (ASearch.trimmed().isEmpty()) {
        ClearFilter();
        return true;
    }
    FSearch = ASearch.trimmed();
    if (FSourceKind == TSource::None)
        return true; // applied by the next load
    const brxTBatchSearchFilter::TStatement filtered =
        FSourceKind == TSource::Internal ? brxTBatchSearchFilter::Internal(FBaseSql, FSearch)
                                         : brxTBatchSearchFilter::External(FBaseSql, FSearch, FBaseColumns);
    // Open sets just the parameters it is given, so the base values, such as JOB, have to go along
    // with the search values.
    QVariantMap params = FBaseParams;
    params.insert(filtered.FParams);
    return Open(filtered.FSql, params);
}

void brxTBatchSetup::ClearFilter()
{
    // Noted before the text is emptied. Without a search nothing is reopened, so clearing twice
    // does not send the grid back to its first row.
    const bool wasFiltered = !FSearch.isEmpty();
    FSearch.clear();
    if (wasFiltered && FSourceKind != TSource::None)
        Open(FBaseSql, FBaseParams);
}

QString brxTBatchSetup::CurrentBID() const
{
    return HasRows() ? FQuery->Value(QStringLiteral("BID")).toString() : QString();
}

bool brxTBatchSetup::HasRows() const
{
    return FQuery->Active() && !FQuery->IsEmpty();
}

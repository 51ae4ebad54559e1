#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class brxTDBConnectionFactory;

// The jobs of the internal batch database: the job list, the rule for a job's name, and
// the deletion of a job with all its rows.
class brxTBatchJobs
{
public:
    static constexpr int MaxNameLength = 32;
    static constexpr const char *ListStatement = "select distinct(job) as JOB from data order by job ASC";
    static constexpr const char *DeleteStatement = "DELETE FROM DATA WHERE LOWER(JOB) = :JOB";

    // Every job, sorted; nothing when the list could not be read (reported).
    static std::optional<QStringList> List(brxTDBConnectionFactory &ADatabase);
    // Deletes every row whose job equals AJob without regard to case; false when the
    // database refused (reported).
    static bool Delete(brxTDBConnectionFactory &ADatabase, const QString &AJob);

    // A job name as it is stored: trimmed and upper case. Nothing for a name that is
    // blank, too long, or holds a character that a file name may not hold (job names
    // become folder names through @JOB).
    static std::optional<QString> StoredName(const QString &AAnswer);
};

#pragma once

#include "tests/support/db/TestDatabase.h"
#include "workflows/shortcuts/brxTDBShortcuts.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

// A copy of the settings database with a shortcut store on it whose actions are recorded
// instead of run, and the notes the store leaves on the SQL monitor.
class ShortcutsFixture : public ::testing::Test
{
protected:
    ShortcutsFixture();
    ~ShortcutsFixture() override;

    // Writes a chord straight into the table (committed), as an earlier run left it.
    void SetChord(const QString &AColumn, const QVariant &AChord);
    // What the table holds, read through an attachment of its own.
    QVariant CommittedChord(const QString &AColumn);
    // The columns of SHORTCUTS as the database lists them.
    QStringList TableColumns();

    brxTDBShortcuts::TExecuteAction Recorder()
    {
        return [this](int AId) {
            FExecuted.push_back(AId);
            return FAnswer;
        };
    }
    std::unique_ptr<brxTDBShortcuts> NewStore() { return std::make_unique<brxTDBShortcuts>(FDatabase.Connection(), Recorder()); }
    QStringList Notes();

    vtest::TestDatabase FDatabase{QStringLiteral("brxSettings")};
    // A std::vector: QList compares a cleared list (storage kept) with an empty one (no
    // storage) through memcmp on a null pointer, which UBSan rightly reports.
    std::vector<int> FExecuted;
    bool FAnswer = true;

private:
    std::unique_ptr<brxTDBConnectionFactory> FReader;
    std::mutex FLock;
    QStringList FNotes;
    int FSubscription = 0;
};

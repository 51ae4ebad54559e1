#pragma once

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "mainwindow/program/brxTProgram.h"
#include "tests/mainwindow/StagedProgram.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"

#include <QRect>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}
inline void PrintTo(const QStringList &AList, std::ostream *AOut)
{
    *AOut << '[' << AList.join(QStringLiteral(", ")).toStdString() << ']';
}

// A program started from a staged copy of its folder, as main() starts it, with every
// dialog answered by the test.
class MainWindowFixture : public ::testing::Test
{
protected:
    // Stages the folder, forgets the edition's settings and starts the program; the main
    // window is shown. Fails the test when the program does not start.
    void StartProgram(vtest::StagedProgram::TOptions AStage = {}, bool AShiftHeld = false);
    // Starts the same staged folder again, with the settings the last run left.
    void RestartProgram();

    TfrmMain &Main() const { return *FProgram->MainForm(); }
    static BRXTGuiStateManager &States() { return *BRXGuiStateManager(); }

    // The program's close as the user asks it: the first pass, the thumbnail pipeline's
    // end, and the second pass the shut-down timer brings. True when the window closed.
    bool CloseTwoPass();
    // Runs the start-up timer's step at once.
    void RunStartupTimer() { Main().tmrStartupTimer(); }

    // The captions and lines of the messages shown so far, each joined by "|".
    QStringList Messages() const;

    // Changes the options of the next start (a camera driver or clock of the test's own).
    std::function<void(brxTProgramOptions &)> FAdjustOptions;
    vtest::DialogServiceScope<vtest::AnsweringDialogService> FDialogs;
    std::unique_ptr<vtest::StagedProgram> FStage;
    std::unique_ptr<brxTProgram> FProgram;
};

inline void PrintTo(const QRect &ARect, std::ostream *AOut)
{
    *AOut << '(' << ARect.x() << ", " << ARect.y() << ", " << ARect.width() << "x" << ARect.height() << ')';
}

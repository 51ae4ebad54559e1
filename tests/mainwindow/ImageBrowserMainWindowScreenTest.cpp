// The staged Canon edition's first start as a user sees it, on a desktop of the test's own
// with a window manager: the window comes up maximised, and the part right of the tabs
// shows the image browser (its folder tree, thumbnail strip and image view), not a flat dark
// panel. Looked at from outside, through the X server, as a screenshot would show it.

#include "tests/mainwindow/PrivateDesktop.h"
#include "tests/mainwindow/StagedProgram.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr const char *Title = "VantorixCanon";

// The share of a rectangle of the screen painted in its commonest colour (a flat panel: 1).
double CommonShare(const QImage &AShot, const QRect &AArea)
{
    QHash<QRgb, int> counts;
    int most = 0;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            most = std::max(most, ++counts[AShot.pixel(x, y)]);
    return AArea.isEmpty() ? 1 : double(most) / (double(AArea.width()) * AArea.height());
}

// The neighbouring pixels of a rectangle's rows that differ clearly, as text and lines make
// them; a flat panel has none.
int Edges(const QImage &AShot, const QRect &AArea)
{
    int edges = 0;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x < AArea.right(); ++x)
            edges += vtest::ColorNear(AShot.pixelColor(x, y), AShot.pixelColor(x + 1, y), 24) ? 0 : 1;
    return edges;
}

// The rows of AArea not painted all in its commonest colour, each run of them counted once
// (by its first row): the dividers across a flat area.
std::vector<int> Dividers(const QImage &AShot, const QRect &AArea)
{
    QHash<QRgb, int> counts;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            ++counts[AShot.pixel(x, y)];
    QRgb common = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(common))
            common = it.key();
    std::vector<int> dividers;
    bool inDivider = false;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y) {
        bool flat = true;
        for (int x = AArea.left(); x <= AArea.right() && flat; ++x)
            flat = AShot.pixel(x, y) == common;
        if (!flat && !inDivider)
            dividers.push_back(y);
        inDivider = !flat;
    }
    return dividers;
}

class ImageBrowserMainWindowScreen : public ::testing::Test
{
protected:
    // The program of a staged copy, started on the desktop as a user starts it.
    void Start()
    {
        ASSERT_TRUE(FStage.Staged()) << FStage.Error().toStdString();
        ASSERT_TRUE(FDesktop.Ready()) << FDesktop.Error().toStdString();
        const QString program = FStage.Folder() + QStringLiteral("vantorix");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTORIX_PROGRAM), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char *folder : {"home", "config", "runtime"})
            ASSERT_TRUE(QDir().mkpath(FUser.File(QLatin1String(folder))));
        QFile::setPermissions(FUser.File(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), FDesktop.Display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        // A new user: no settings, nothing of the test machine's own.
        environment.insert(QStringLiteral("HOME"), FUser.File(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), FUser.File(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FUser.File(QStringLiteral("runtime")));
        FProgram.setProcessEnvironment(environment);
        FProgram.setWorkingDirectory(FStage.Folder());
        FProgram.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProgram.start(program, {});
        ASSERT_TRUE(FProgram.waitForStarted()) << FProgram.errorString().toStdString();
    }

    void TearDown() override
    {
        if (FProgram.state() == QProcess::NotRunning)
            return;
        // The user's close: the program ends its two passes by itself.
        FDesktop.AskToClose(QLatin1String(Title));
        if (!FProgram.waitForFinished(60000)) {
            ADD_FAILURE() << "the program did not end when its window was closed";
            FProgram.kill();
            FProgram.waitForFinished(5000);
        }
    }

    vtest::StagedProgram FStage;
    vtest::PrivateDesktop FDesktop{QSize(1600, 1000)};
    vtest::TempFolder FUser;
    QProcess FProgram;
};

TEST_F(ImageBrowserMainWindowScreen, TheFirstStartShowsTheBrowserRightOfTheTabs)
{
    Start();
    const QSize screen = FDesktop.ScreenSize();
    QRect window;
    QImage shot;
    // Right of the widest the tabs column is at the first start, below the title bar: the
    // browser. Its right part holds the image's details and the folder tree; left of them
    // the image view sits over the strip, the two parted by the strip's splitter, whose grip
    // is the one thing drawn across the empty (first start) pair.
    const auto right = [&window] {
        return QRect(window.left() + window.width() / 2, window.top() + 40, window.width() / 2, window.height() - 40);
    };
    const auto details = [&window] {
        return QRect(window.left() + window.width() * 4 / 5, window.top() + 40, window.width() / 5,
                     window.height() - 40);
    };
    const auto imageAndStrip = [&window] {
        return QRect(window.left() + window.width() / 2, window.top() + 40, window.width() / 4, window.height() - 40);
    };
    // Text in the details and the tree makes thousands of edges; a flat panel none.
    constexpr int BusyEdges = 3000;
    const auto shown = [&] {
        const std::optional<QRect> geometry = FDesktop.WindowGeometry(QLatin1String(Title));
        if (!geometry)
            return false;
        window = *geometry & QRect(QPoint(0, 0), screen);
        shot = FDesktop.Grab();
        return window.width() >= screen.width() * 95 / 100 && window.height() >= screen.height() * 90 / 100 &&
               Edges(shot, details()) >= BusyEdges;
    };
    const bool painted = vtest::WaitFor(shown, 120000);
    const QString saved = QDir::temp().filePath(QStringLiteral("vantorix-first-start.png"));
    shot.save(saved);
    ASSERT_TRUE(painted) << "a maximised window with a painted browser; the window is " << window.width() << "x"
                         << window.height() << " at " << window.x() << "," << window.y() << ", the details have "
                         << Edges(shot, details()) << " edges; screenshot " << saved.toStdString();

    EXPECT_LT(CommonShare(shot, right()), 0.97) << "not one flat panel; screenshot " << saved.toStdString();
    const std::vector<int> divided = Dividers(shot, imageAndStrip());
    ASSERT_EQ(divided.size(), 1u) << "one divider between the image view and the strip; screenshot "
                                  << saved.toStdString();
    const QRect pair = imageAndStrip();
    EXPECT_GT(divided.front() - pair.top(), pair.height() / 2) << "the image view above, the larger";
    EXPECT_GT(pair.bottom() - divided.front(), 80) << "the strip below";
}

} // namespace

#include "foundation/forms/brxFormGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Full HD less a 40-pixel panel at the bottom.
const QRect Primary(0, 0, 1920, 1040);
// A second monitor to the right, its top 200 pixels lower.
const QRect RightOfPrimary(1920, 200, 1280, 1024);
// A second monitor to the left of the primary one.
const QRect LeftOfPrimary(-1280, 0, 1280, 1024);

struct TPositionCase
{
    const char *FName;
    QList<QRect> FAreas;
    brxTPositionTolerance FTolerance;
    QPoint FStored;
    QPoint FExpected;
};

void PrintTo(const TPositionCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.FName;
}

class ValidateFormPositionTest : public ::testing::TestWithParam<TPositionCase>
{
};

TEST_P(ValidateFormPositionTest, KeepsPositionsOnAMonitorAndMovesTheOthersTo50_50)
{
    const TPositionCase &c = GetParam();
    EXPECT_EQ(ValidateFormPosition(c.FStored, c.FAreas, c.FTolerance), c.FExpected);
}

const QPoint Fallback(50, 50);

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateFormPositionTest,
    ::testing::Values(
        // A tool window may stick out 20 pixels to the left and 30 above; the main window not at all.
        TPositionCase{"tool at left -15 is kept", {Primary}, ToolFormTolerance, {-15, 100}, {-15, 100}},
        TPositionCase{"tool at left -20 is kept", {Primary}, ToolFormTolerance, {-20, 100}, {-20, 100}},
        TPositionCase{"tool at left -21 moves", {Primary}, ToolFormTolerance, {-21, 100}, Fallback},
        TPositionCase{"tool at left -25 moves", {Primary}, ToolFormTolerance, {-25, 100}, Fallback},
        TPositionCase{"tool at top -30 is kept", {Primary}, ToolFormTolerance, {100, -30}, {100, -30}},
        TPositionCase{"tool at top -31 moves", {Primary}, ToolFormTolerance, {100, -31}, Fallback},
        TPositionCase{"main at left -1 moves", {Primary}, MainFormTolerance, {-1, 100}, Fallback},
        TPositionCase{"main at top -1 moves", {Primary}, MainFormTolerance, {100, -1}, Fallback},
        TPositionCase{"main at the corner is kept", {Primary}, MainFormTolerance, {0, 0}, {0, 0}},
        // Right and bottom edges are outside, one pixel less is inside, for both kinds.
        TPositionCase{"top at the bottom edge moves", {Primary}, ToolFormTolerance, {100, 1040}, Fallback},
        TPositionCase{
            "top one above the bottom edge is kept", {Primary}, ToolFormTolerance, {100, 1039}, {100, 1039}},
        TPositionCase{
            "main top at the bottom edge moves", {Primary}, MainFormTolerance, {100, 1040}, Fallback},
        TPositionCase{"left at the right edge moves", {Primary}, MainFormTolerance, {1920, 100}, Fallback},
        TPositionCase{
            "left one before the right edge is kept", {Primary}, MainFormTolerance, {1919, 100}, {1919, 100}},
        // Two monitors: a window on either one stays; once its monitor is gone it moves.
        TPositionCase{
            "on the right monitor", {Primary, RightOfPrimary}, MainFormTolerance, {2500, 600}, {2500, 600}},
        TPositionCase{"right monitor removed", {Primary}, MainFormTolerance, {2500, 600}, Fallback},
        TPositionCase{
            "on the left monitor", {Primary, LeftOfPrimary}, ToolFormTolerance, {-1000, 100}, {-1000, 100}},
        TPositionCase{"the right edge of the primary is the left of the next",
                      {Primary, RightOfPrimary},
                      MainFormTolerance,
                      {1920, 300},
                      {1920, 300}},
        // Each monitor is tested on its own: above the right monitor's top is not on it.
        TPositionCase{"tool just above the lower right monitor",
                      {Primary, RightOfPrimary},
                      ToolFormTolerance,
                      {1925, 180},
                      {1925, 180}},
        TPositionCase{"main just above the lower right monitor",
                      {Primary, RightOfPrimary},
                      MainFormTolerance,
                      {1925, 180},
                      Fallback},
        TPositionCase{"between and below both monitors",
                      {Primary, RightOfPrimary},
                      ToolFormTolerance,
                      {1890, 1100},
                      Fallback},
        TPositionCase{"no monitor at all", {}, ToolFormTolerance, {100, 100}, Fallback}));

struct TSnapCase
{
    const char *FName;
    QRect FWindow;
    QPoint FExpected;
};

void PrintTo(const TSnapCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.FName;
}

// The main window: right edge at 900, bottom at 700.
const QRect Host(100, 100, 800, 600);
constexpr int Margin = 20;

class SnapToHostTest : public ::testing::TestWithParam<TSnapCase>
{
};

TEST_P(SnapToHostTest, DocksBesideTheHostAndThenLinesUpTopOrBottom)
{
    const TSnapCase &c = GetParam();
    EXPECT_EQ(SnapToHost(Host, c.FWindow, Margin), c.FExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapToHostTest,
    ::testing::Values(
        TSnapCase{"left edge 19 right of the host's right edge docks", {919, 300, 300, 200}, {900, 300}},
        TSnapCase{"left edge 20 right of it stays", {920, 300, 300, 200}, {920, 300}},
        TSnapCase{"left edge 19 inside the host docks too", {881, 300, 300, 200}, {900, 300}},
        TSnapCase{
            "docked with its top 5 below the host's takes the host's top", {919, 105, 300, 200}, {900, 100}},
        TSnapCase{
            "docked with its top 5 above the host's takes the host's top", {919, 95, 300, 200}, {900, 100}},
        TSnapCase{"docked with its bottom 5 above the host's lines up the bottoms",
                  {919, 495, 300, 200},
                  {900, 500}},
        TSnapCase{"the top wins when both are near", {919, 110, 300, 600}, {900, 100}},
        TSnapCase{"right edge 15 left of the host's left edge docks on the left",
                  {-215, 300, 300, 200},
                  {-200, 300}},
        TSnapCase{"right edge 20 left of it stays", {-220, 300, 300, 200}, {-220, 300}},
        TSnapCase{"docked on the left lines up the top", {-215, 90, 300, 200}, {-200, 100}},
        // Without docking nothing lines up, however near the top or bottom edge is.
        TSnapCase{"below the host does not snap", {300, 710, 300, 200}, {300, 710}},
        TSnapCase{"top near but sides far does not snap", {1000, 105, 300, 200}, {1000, 105}}));

} // namespace

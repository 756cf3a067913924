#include <gtest/gtest.h>

#include "ui/controls/DragJudge.h"
#include "ui/controls/ZoomManager.h"

namespace {

TEST(ZoomManagerTest, StepsMoveToTheNeighbouringStep) {
    CZoomManager zoom;
    const int steps[] = {25, 50, 100, 200};
    zoom.SetSteps(steps, 4);
    struct SCase {
        int current, smaller, larger;
        BOOL hasSmaller, hasLarger;
    } cases[] = {{100, 50, 200, TRUE, TRUE},  {30, 25, 50, TRUE, TRUE},     {25, 25, 50, FALSE, TRUE},
                 {60, 50, 100, TRUE, TRUE},   {200, 100, 200, TRUE, FALSE}, {10, 10, 25, FALSE, TRUE},
                 {300, 200, 300, TRUE, FALSE}};
    for (const SCase& c : cases) {
        EXPECT_EQ(zoom.GetSmaller(c.current), c.smaller) << c.current;
        EXPECT_EQ(zoom.GetLarger(c.current), c.larger) << c.current;
        EXPECT_EQ(zoom.HasSmaller(c.current), c.hasSmaller) << c.current;
        EXPECT_EQ(zoom.HasLarger(c.current), c.hasLarger) << c.current;
    }
}

TEST(ZoomManagerTest, AnEmptyListHasNoStepsAndKeepsTheValue) {
    CZoomManager zoom;
    EXPECT_FALSE(zoom.HasSmaller(100));
    EXPECT_FALSE(zoom.HasLarger(100));
    EXPECT_EQ(zoom.GetSmaller(100), 100);
    EXPECT_EQ(zoom.GetLarger(100), 100);
}

TEST(DragJudgeTest, ADragStartsOncePastSixPixels) {
    CDragJudge judge;
    judge.Start(CPoint(10, 10));
    EXPECT_FALSE(judge.Judge(CPoint(15, 13)));
    EXPECT_TRUE(judge.Judge(CPoint(16, 10)));
    EXPECT_FALSE(judge.Judge(CPoint(40, 40)));
    judge.Start(CPoint(0, 0));
    EXPECT_FALSE(judge.Judge(CPoint(1, 1)));
    EXPECT_TRUE(judge.Judge(CPoint(0, -6)));
}

TEST(DragJudgeTest, AForcedDragStartsWithoutTheThreshold) {
    CDragJudge judge;
    judge.Start(CPoint(10, 10));
    judge.Force();
    EXPECT_TRUE(judge.Judge(CPoint(10, 10)));
    EXPECT_FALSE(judge.Judge(CPoint(10, 10)));
    // Start clears a force that was not used.
    judge.Force();
    judge.Start(CPoint(0, 0));
    EXPECT_FALSE(judge.Judge(CPoint(1, 0)));
}

} // namespace

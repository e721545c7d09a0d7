#include "app/form1.h"
#include "app/paverprogram.h"
#include "common/ltrace_unit.h"
#include "tests/app/programfixture.h"

#include <QTest>

#include <fstream>
#include <unistd.h>

namespace {

// The process's resident memory in bytes.
long long ResidentBytes()
{
    std::ifstream Statm("/proc/self/statm");
    long long Pages = 0, Resident = 0;
    Statm >> Pages >> Resident;
    return Resident * sysconf(_SC_PAGESIZE);
}

using Soak = ApplicationFixture;

TEST_F(Soak, TenThousandClicksReleaseEveryBitmapAndLogEveryPaint)
{
    constexpr int Clicks = 10000;
    // The trace's text grows by design, a few hundred bytes a line; a leaked
    // pavement would add 270 KB a click.
    constexpr long long AllowedGrowth = 32ll << 20;

    long long AfterFirstHundred = 0;
    long long AfterLast = 0;
    int LinesAdded = 0;
    // A paint that the window system asks for, under load, counts as well.
    PaintCounter Counter;
    RunUntilEnded(RunPaverProgram, [&] {
        QTest::qWait(50);
        Form1Window().installEventFilter(&Counter);
        const auto LinesBefore = std::ssize(Trace_Form->Trace_Memo->Lines());
        for (int Click = 1; Click <= Clicks; ++Click) {
            QTest::mouseClick(&Button1Widget(), Qt::LeftButton);
            // Paint now what the click asked to repaint, as the idle loop would.
            Form1Window().repaint();
            if (Click == 100)
                AfterFirstHundred = ResidentBytes();
        }
        AfterLast = ResidentBytes();
        QTest::qWait(50);
        LinesAdded = static_cast<int>(std::ssize(Trace_Form->Trace_Memo->Lines()) - LinesBefore);
        Form1Window().removeEventFilter(&Counter);
        TraceWindow().close();
    }, 600000);
    EXPECT_GE(Counter.Paints, Clicks);
    EXPECT_EQ(LinesAdded, Counter.Paints);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory in quarantine, so resident memory
    // says nothing here; LeakSanitizer checks for leaks at exit instead.
    (void)AllowedGrowth;
#else
    EXPECT_LT(AfterLast - AfterFirstHundred, AllowedGrowth)
        << "resident memory grew from " << AfterFirstHundred << " to " << AfterLast << " bytes";
#endif
}

} // namespace

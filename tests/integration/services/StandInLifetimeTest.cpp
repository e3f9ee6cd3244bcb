#include "support/StandIn.h"
#include "support/StandInServices.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const HelperMode = "VANDRY_TEST_STANDIN_PARENT";

// Gone, or a zombie nobody has reaped yet: either way it no longer serves or holds a pipe.
bool ended(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = status.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

bool endsWithin(qint64 pid, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!ended(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The helper's way out, once its stand-in runs and its pid is printed.
void leave(const QByteArray &how)
{
    if (how == "crash")
        std::raise(SIGSEGV);
    if (how == "abort")
        std::abort();
    if (how == "exit")
        std::exit(3); // no teardown of the suite runs
    if (how == "killed")
        std::raise(SIGKILL);
}

class StandInHelper : public StandInServices
{
protected:
    StandInHelper() : StandInServices({}) {}
};

// Runs only as the helper: the fixture's stand-in, then the way out the parent asked for.
TEST_F(StandInHelper, LeavesTheWayItIsTold)
{
    if (!qEnvironmentVariableIsSet(HelperMode))
        GTEST_SKIP() << "only as the helper of StandInEndsWithItsParent";
    std::printf("standin-pid %lld\n", static_cast<long long>(standIn->processId()));
    std::fflush(stdout);
    leave(qgetenv(HelperMode));
}

} // namespace

// However the test that started it ends, its stand-in ends with it, so no orphan keeps the test
// runner's output open.
TEST(StandInEndsWithItsParent, HoweverTheParentEnds)
{
    for (const char *how : {"crash", "abort", "exit", "killed"}) {
        SCOPED_TRACE(how);
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(HelperMode), QString::fromLatin1(how));
        // Under the sanitizers the helper's crash and its skipped clean-up are meant, not found.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":handle_segv=0:detect_leaks=0"));
        helper.setProcessEnvironment(env);
        helper.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=StandInHelper.LeavesTheWayItIsTold")});
        ASSERT_TRUE(helper.waitForStarted());
        ASSERT_TRUE(helper.waitForFinished(WaitMs));
        const QByteArray out = helper.readAllStandardOutput();
        const QByteArray marker = "standin-pid ";
        const qsizetype at = out.indexOf(marker);
        bool ok = false;
        const qint64 pid = at < 0 ? 0 : out.mid(at + marker.size(), out.indexOf('\n', at) - at - marker.size()).toLongLong(&ok);
        ASSERT_TRUE(ok && pid > 0) << "the helper printed its stand-in's pid: " << out.constData()
                                   << helper.readAllStandardError().constData();
        EXPECT_TRUE(endsWithin(pid, WaitMs)) << "stand-in " << pid << " outlived its parent";
        if (!ended(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
}

/*
 * Exercises launchProgram on a POSIX system by starting real programs, chiefly /bin/sh, and
 * checking what comes back. Waiting runs check the returned exit or signal code, and the run
 * without waiting watches for a file the child leaves. Two failing starts check both the number
 * and the text in LaunchError.
 */
#include "platform/sys/launcher.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace sys {
namespace {

TEST(LauncherTest, WaitingReturnsTheExitCode) {
  EXPECT_EQ(launchProgram("/bin/true", true), 0);
  EXPECT_EQ(launchProgram("/bin/false", true), 1);
  // The quotes keep "exit 3" together, so the shell receives two arguments, -c and the whole
  // script.
  EXPECT_EQ(launchProgram("/bin/sh", true, ShowMode::Normal, "-c \"exit 3\""), 3);
}

TEST(LauncherTest, ProgramKilledBySignalReportsShellStyleCode) {
  // $$ is the shell's own process id, so the shell kills itself and the wait status reports signal
  // 9, giving 137.
  EXPECT_EQ(launchProgram("/bin/sh", true, ShowMode::Normal, "-c \"kill -9 $$\""), 128 + 9);
}

TEST(LauncherTest, NotWaitingReturnsAtOnceAndTheProgramStillRuns) {
  QTemporaryDir dir;
  const QString marker = dir.filePath("ran");
  QElapsedTimer timer;
  timer.start();
  // The program sleeps before leaving its mark; the launcher must not wait.
  EXPECT_EQ(launchProgram("/bin/sh", false, ShowMode::Normal, "-c \"sleep 0.5; echo done > " + marker + "; exit 7\""),
            0);
  EXPECT_LT(timer.elapsed(), 400);
  EXPECT_FALSE(QFileInfo::exists(marker));
  // Polls for at most 100 * 50 ms = 5 s, well beyond the child's half second.
  for (int i = 0; i < 100 && !QFileInfo::exists(marker); ++i) QThread::msleep(50);
  EXPECT_TRUE(QFileInfo::exists(marker)) << "the started program was not left to run";
}

TEST(LauncherTest, MissingProgramRaisesCode2WithTheUsualText) {
  QTemporaryDir dir;
  // A path longer than 80 characters must not be cut anywhere.
  const QString path = dir.filePath(QString(90, QLatin1Char('v')) + "/Vidiv.exe");
  try {
    launchProgram(path, true);
    FAIL() << "no error for a missing program";
  } catch (const LaunchError& e) {
    EXPECT_EQ(e.code(), 2);
    EXPECT_EQ(QString::fromUtf8(e.what()), "Failed to excecute program" + path + ".Error cod 2");
  }
}

TEST(LauncherTest, FileThatMayNotRunRaisesWithTheSystemCode) {
  QTemporaryDir dir;
  const QString path = dir.filePath("not-a-program");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("plain text\n");
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  try {
    // A failed start throws before the wait flag is looked at, so not waiting still reports it.
    launchProgram(path, false);
    FAIL() << "no error for a file without execute permission";
  } catch (const LaunchError& e) {
    EXPECT_EQ(e.code(), EACCES);
    EXPECT_EQ(QString::fromUtf8(e.what()),
              "Failed to excecute program" + path + ".Error cod " + QString::number(EACCES));
  }
}

}  // namespace
}  // namespace sys

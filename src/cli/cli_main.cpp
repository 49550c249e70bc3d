#include <QCoreApplication>
#include <clocale>
#include <iostream>

#include "cli/commands.h"
#include "cli/data_access.h"
#include "cli/output.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt's messages, but one: without XDG_RUNTIME_DIR (run as root, from cron, over ssh)
// Qt takes a private folder of its own, /tmp/runtime-USER made with mode 0700 and its
// owner checked, which is all a command needs; the warning that it did so would be a
// line on stderr after a run that went well. Every other message, a failure of that
// folder included, goes through as before.
void withoutRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (qtHandler) {
    qtHandler(type, context, message);
  } else {
    std::cerr << qFormatLogMessage(type, context, message).toStdString() << "\n";
  }
}

// Standard input, output or error closed by the caller (`>&-`) would be taken by the
// next file the program opens, and what it prints would land in that file (a table).
// They are held on /dev/null instead; whether standard output was closed is returned,
// since output that had nowhere to go is still a failure.
bool holdStandardFiles() {
  bool outputClosed = false;
#ifndef _WIN32
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    if (fd == 1) outputClosed = true;
    // The lowest free descriptor, which is FD: those below it are open by now.
    (void)::open("/dev/null", O_RDWR);
  }
#endif
  return outputClosed;
}

}  // namespace

int main(int argc, char** argv) {
  const bool outputClosed = holdStandardFiles();
  std::ios::sync_with_stdio(false);
  qtHandler = qInstallMessageHandler(withoutRuntimeFolderNotice);
  cli::Args args(argv + 1, argv + argc);
  {
    // An application object tells the program's folder on every platform; it goes
    // again at once, so that a command that draws (booklet) can make its own.
    QCoreApplication probe(argc, argv);
    cli::setExecutableFolder(QCoreApplication::applicationDirPath());
  }
  // Qt handed the user's locale to the C library; numbers are read and written with a
  // decimal point whatever the locale.
  std::setlocale(LC_NUMERIC, "C");
  cli::StandardOutput output(outputClosed);
  int status = cli::runCli(args, output.stream(), std::cerr);
  // The last writes (help, a failed command's partial output) and the close are checked
  // too: a full disk or a closed pipe is a failure even when everything else went well.
  if (const std::string reason = output.close(); !reason.empty() && status == 0) {
    std::cerr << "garma-cli: cannot write standard output: " << reason << "\n";
    status = 1;
  }
  return status;
}

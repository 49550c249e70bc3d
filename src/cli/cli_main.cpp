#include <QCoreApplication>
#include <clocale>
#include <iostream>

#include "cli/commands.h"
#include "cli/data_access.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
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
  return cli::runCli(args, std::cout, std::cerr);
}

#include <QCoreApplication>
#include <clocale>
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  cli::Args args(argv + 1, argv + argc);
  // The application object tells the program's folder on every platform.
  QCoreApplication application(argc, argv);
  // It also takes the user's locale for the C library; numbers are read and written
  // with a decimal point whatever the locale.
  std::setlocale(LC_NUMERIC, "C");
  return cli::runCli(args, std::cout, std::cerr);
}

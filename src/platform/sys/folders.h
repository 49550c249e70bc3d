// The fixed places of the running program: the folder of the executable, the
// default data folder beside it and the start-up marker table. Handed around as
// a value so that tests can put the "executable folder" in a temporary folder.
#pragma once

#include <QString>

namespace sys {

struct ProgramFolders {
  // Always ends with '/'.
  QString executableFolder;

  // The folder of the running executable (needs a QCoreApplication).
  static ProgramFolders ofRunningProgram();
  // A program that pretends to live in `folder` (tests, tools).
  static ProgramFolders at(const QString& folder);

  // executableFolder + "DataBase": the data folder of a fresh installation.
  QString defaultDataFolder() const;
  // executableFolder + "program.db": the start-up marker table.
  QString markerTable() const;
  // executableFolder + name.
  QString beside(const QString& name) const;
};

}  // namespace sys

// The fixed places of the running program. Handed around as a value so that tests can
// put the "executable folder" in a temporary folder.
//
// Two layouts:
//  - beside the executable (a build tree, or a copy in a folder of its own): garma.ini,
//    the data folder DataBase and the start-up marker table program.db lie beside the
//    executable, as they always have;
//  - installed (prefix/bin/garma with prefix/share/garma/garma.ini): the shipped files
//    lie in share/garma, the data folder and marker there are a read-only template,
//    and each user works on a copy in the user's data folder ($XDG_DATA_HOME/garma,
//    ~/.local/share/garma by default; the platform's own place elsewhere), made on
//    the first start.
// The user's data folder is used as well when the executable's folder cannot be
// written (a program copied to read-only media, a system folder).
#pragma once

#include <QString>

namespace sys {

struct ProgramFolders {
  // Each ends with '/'.
  QString executableFolder;
  QString shippedFolder;  // garma.ini and the template data folder and marker table
  QString dataHome;       // where the data folder and marker table a user works on lie

  // The places of the running program (needs a QCoreApplication).
  static ProgramFolders ofRunningProgram();
  // The places of a program whose executable lies in EXECUTABLEFOLDER (which the
  // program can write or not), with USERDATA the user's data folder for it.
  static ProgramFolders locate(const QString& executableFolder, const QString& userData, bool writable);
  // A program that pretends to live in `folder`, every place there (tests, tools).
  static ProgramFolders at(const QString& folder);

  // dataHome + "DataBase": the data folder of a fresh installation.
  QString defaultDataFolder() const;
  // dataHome + "program.db": the start-up marker table.
  QString markerTable() const;
  // shippedFolder + "DataBase" and + "program.db": what a first start copies.
  QString templateDataFolder() const;
  QString templateMarkerTable() const;
  // Whether the data home is the template's place (nothing to copy).
  bool usesTemplateInPlace() const { return dataHome == shippedFolder; }
};

// The user's data folder of the program: QStandardPaths' generic data location + "garma".
QString userDataFolder();

// On a first start, copies the template data folder and marker table into the data
// home when they are not there yet (never replacing what is there). Returns "" when
// the data home is ready, else a one-line reason.
QString provideDataHome(const ProgramFolders& folders);

}  // namespace sys

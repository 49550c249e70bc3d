#include "platform/sys/folders.h"

#include <QCoreApplication>
#include <QDir>

namespace sys {

ProgramFolders ProgramFolders::at(const QString& folder) {
  QString clean = QDir::fromNativeSeparators(folder);
  if (!clean.endsWith(QLatin1Char('/'))) clean += QLatin1Char('/');
  return ProgramFolders{clean};
}

ProgramFolders ProgramFolders::ofRunningProgram() {
  return at(QCoreApplication::applicationDirPath());
}

QString ProgramFolders::defaultDataFolder() const { return beside(QStringLiteral("DataBase")); }

QString ProgramFolders::markerTable() const { return beside(QStringLiteral("program.db")); }

QString ProgramFolders::beside(const QString& name) const { return executableFolder + name; }

}  // namespace sys

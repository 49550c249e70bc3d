/*
 * Works out where the shipped files and the user's data lie, and fills the user's place from the
 * template on a first start. ofRunningProgram() passes the real executable folder to locate(),
 * which starts with every place there and moves shippedFolder and dataHome only where the layout
 * asks for it. provideDataHome() then acts on that value and has to succeed before the user's copy
 * is relied on. The three folder fields end with a slash, so names are appended directly.
 */
#include "platform/sys/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/sys/files.h"

namespace sys {

namespace {

QString withSlash(const QString& folder) {
  QString clean = QDir::fromNativeSeparators(folder);
  if (!clean.endsWith(QLatin1Char('/'))) clean += QLatin1Char('/');
  return clean;
}

const QLatin1String kShippedSettings("garma.ini");

}  // namespace

ProgramFolders ProgramFolders::at(const QString& folder) {
  const QString clean = withSlash(folder);
  return ProgramFolders{clean, clean, clean};
}

ProgramFolders ProgramFolders::locate(const QString& executableFolder, const QString& userData, bool writable) {
  ProgramFolders f = at(executableFolder);
  // From "/usr/bin/" this gives "/usr/bin/../share/garma", which cleanPath shortens to
  // "/usr/share/garma"; withSlash adds the ending again.
  const QString share = withSlash(QDir::cleanPath(f.executableFolder + QStringLiteral("../share/garma")));
  // Settings beside the executable win over those in share, so a build tree is not taken for an
  // installed program.
  const bool installed =
      !QFileInfo::exists(f.executableFolder + kShippedSettings) && QFileInfo::exists(share + kShippedSettings);
  if (installed) f.shippedFolder = share;
  // An installed program uses the user's folder even when its own could be written.
  if (installed || !writable) f.dataHome = withSlash(userData);
  return f;
}

ProgramFolders ProgramFolders::ofRunningProgram() {
  const QString folder = QCoreApplication::applicationDirPath();
  return locate(folder, userDataFolder(), QFileInfo(folder).isWritable());
}

QString ProgramFolders::defaultDataFolder() const { return dataHome + QStringLiteral("DataBase"); }

QString ProgramFolders::markerTable() const { return dataHome + QStringLiteral("program.db"); }

QString ProgramFolders::templateDataFolder() const { return shippedFolder + QStringLiteral("DataBase"); }

QString ProgramFolders::templateMarkerTable() const { return shippedFolder + QStringLiteral("program.db"); }

QString userDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/garma");
}

QString provideDataHome(const ProgramFolders& folders) {
  if (folders.usesTemplateInPlace()) return QString();
  const QString marker = folders.markerTable();
  // The marker and the data folder are checked separately, so a start that failed after the marker
  // goes on with the data folder next time.
  if (!QFileInfo::exists(marker)) {
    if (!makeFolder(folders.dataHome)) return QStringLiteral("cannot make the folder ") + folders.dataHome;
    if (!QFileInfo::exists(folders.templateMarkerTable()))
      return QStringLiteral("the template marker table ") + folders.templateMarkerTable() +
             QStringLiteral(" is missing");
    // copyFile writes a new file: the user's to change, though the template is read-only.
    if (!copyFile(folders.templateMarkerTable(), marker))
      return QStringLiteral("cannot copy the marker table into ") + folders.dataHome;
  }
  // The data folder is copied once, when it is not there: afterwards it holds the
  // user's projects and nothing is added to it.
  const QString data = folders.defaultDataFolder();
  if (!QFileInfo::exists(data) && QFileInfo(folders.templateDataFolder()).isDir()) {
    // The copy is built under another name and renamed when complete. A half-filled folder under
    // the final name would pass for the user's own at the next start and never be completed.
    const QString partial = data + QStringLiteral(".partial");
    QDir(partial).removeRecursively();
    // The order matters: each step runs only if the one before succeeded. A subfolder in the
    // template counts as a failed copy, so the template has to be flat.
    if (!makeFolder(partial) || !copyFolderFiles(folders.templateDataFolder(), partial).failed.isEmpty() ||
        !QDir().rename(partial, data)) {
      QDir(partial).removeRecursively();
      return QStringLiteral("cannot copy the data folder into ") + folders.dataHome;
    }
  }
  return QString();
}

}  // namespace sys

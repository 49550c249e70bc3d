/*
 * Finds folder entries without regard to case, makes folders, and copies files so that a target is
 * replaced whole or not at all. hasFile builds on findEntry, and copyFolderFiles takes its names
 * from listEntries and hands each to copyFile, going on after a failure. Nothing is kept between
 * calls, and failure shows only as an empty or false result or a name in the failed list.
 */
#include "platform/sys/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace sys {

namespace {

// QDir leaves out hidden and system entries unless they are asked for.
constexpr QDir::Filters kEveryEntry = QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

}  // namespace

QString joinPath(const QString& folder, const QString& name) {
  // A slash added to an empty folder would turn the relative "a.db" into the absolute "/a.db".
  if (folder.isEmpty()) return name;
  const QString clean = QDir::fromNativeSeparators(folder);
  if (clean.endsWith(QLatin1Char('/'))) return clean + name;
  return clean + QLatin1Char('/') + name;
}

QString findEntry(const QString& folder, const QString& name) {
  if (folder.isEmpty() || name.isEmpty()) return QString();
  QString exact = joinPath(folder, name);
  // On a case-sensitive file system "a.db" and "A.DB" can stand side by side; the loop below would
  // return whichever is listed first.
  if (QFileInfo::exists(exact)) return exact;
  const QDir dir(QDir::fromNativeSeparators(folder));
  for (const QString& entry : dir.entryList(kEveryEntry)) {
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return joinPath(folder, entry);
  }
  return QString();
}

bool hasFile(const QString& folder, const QString& name) {
  const QString path = findEntry(folder, name);
  return !path.isEmpty() && QFileInfo(path).isFile();
}

bool hasFileMatching(const QString& folder, const QString& pattern) {
  if (folder.isEmpty()) return false;
  // The converted pattern is anchored at both ends, so "*.db" does not match "a.db.bak".
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
  const QDir dir(QDir::fromNativeSeparators(folder));
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (re.match(info.fileName()).hasMatch()) return true;
  }
  return false;
}

QStringList listEntries(const QString& folder) {
  if (folder.isEmpty()) return {};
  const QDir dir(QDir::fromNativeSeparators(folder));
  return dir.entryList(kEveryEntry, QDir::Name | QDir::IgnoreCase);
}

bool makeFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  QDir().mkpath(QDir::fromNativeSeparators(folder));
  // Asking afterwards, not trusting mkpath alone, gives true for a folder that was there and false
  // when a file is in the way.
  return QFileInfo(QDir::fromNativeSeparators(folder)).isDir();
}

bool copyFile(const QString& from, const QString& to) {
  QFile source(QDir::fromNativeSeparators(from));
  if (!QFileInfo(source).isFile() || !source.open(QIODevice::ReadOnly)) return false;
  // QSaveFile writes beside the target and renames over it on commit, so a
  // failure part-way leaves the old file untouched.
  QSaveFile target(QDir::fromNativeSeparators(to));
  if (!target.open(QIODevice::WriteOnly)) return false;
  // 65536 bytes: a file of 200000 bytes takes three full reads and one of 3392.
  constexpr qint64 kChunk = 1 << 16;
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(kChunk);
    if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
      // After cancelWriting(), commit() returns false and leaves the target alone, so both breaks
      // end in a false result.
      target.cancelWriting();
      break;
    }
    if (target.write(chunk) != chunk.size()) {
      target.cancelWriting();
      break;
    }
  }
  return target.commit();
}

FolderCopy copyFolderFiles(const QString& from, const QString& to) {
  FolderCopy result;
  // A subfolder fails in copyFile and so lands in `failed`. A missing `from` lists nothing and
  // gives 0 entries with no failures.
  for (const QString& name : listEntries(from)) {
    ++result.entries;
    if (copyFile(joinPath(from, name), joinPath(to, name))) {
      ++result.copied;
    } else {
      result.failed << name;
    }
  }
  return result;
}

}  // namespace sys

// Folder listing and file copying for the data-folder tasks: the relocation
// check, backup into a folder and restore from one.
//
// Names are matched without regard to case, as the program's files are named
// on a case-insensitive file system ("Bank1.db" finds "BANK1.DB"). Copies
// replace the target whole: a reader sees the old file or the complete new one,
// never a half-written file. Used from the user-interface thread only.
#pragma once

#include <QString>
#include <QStringList>

namespace sys {

// The path of the entry of `folder` whose name equals `name` ignoring case, an
// exact match first; empty when there is none or `folder` is empty.
QString findEntry(const QString& folder, const QString& name);

// Whether `folder` holds a file (any attributes, hidden included) named `name`
// ignoring case.
bool hasFile(const QString& folder, const QString& name);

// Whether `folder` holds a file matching the wildcard `pattern` ("*.db"),
// ignoring case.
bool hasFileMatching(const QString& folder, const QString& pattern);

// Every entry of `folder` (files and subfolders, hidden included, without "."
// and ".."), sorted by name ignoring case. Empty when the folder cannot be read.
QStringList listEntries(const QString& folder);

// `folder` joined with `name`; a folder that already ends with a separator (a
// drive root) gets none added.
QString joinPath(const QString& folder, const QString& name);

// Creates `folder` and its missing parents; true when it exists afterwards.
bool makeFolder(const QString& folder);

// Copies the file `from` to `to`, replacing `to` when it exists. Returns false
// (and leaves `to` as it was) when `from` is not a readable file or `to` cannot
// be written.
bool copyFile(const QString& from, const QString& to);

// The outcome of copying the entries of one folder into another.
struct FolderCopy {
  int entries = 0;     // entries of the source folder handled
  int copied = 0;      // files copied
  QStringList failed;  // names that could not be copied (subfolders included)
};

// Copies every file of `from` into `to` under the same names, replacing what is
// there. Subfolders are not copied and are listed in `failed`.
FolderCopy copyFolderFiles(const QString& from, const QString& to);

}  // namespace sys

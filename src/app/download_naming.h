#pragma once

#include <QString>
#include <QStringList>

// Where a download goes and what it is called. Pure functions, except that
// the folder reads the environment.
namespace korvu::download {

// The title with the characters no file system takes (\ / : * ? " < > |)
// made blanks, runs of white space made one blank, trimmed; "video" when
// nothing is left.
QString safeFileName(const QString &title);

// The provider's container extension reduced to its ASCII letters and
// digits ("mp4" when none is left), so that a hostile or broken value can
// neither leave the download folder nor hide a second extension.
QString safeExtension(const QString &containerExtension);

// $HOME (the current directory when it is not set) + "/Downloads/KorvuIPTV".
QString baseDirectory();

// The URL, then the same URL on the other of http and https.
QStringList urlCandidates(const QString &url);

// folder + "/" + name + "." + extension, with " (N)" after the name for the
// Nth path of that name (N >= 2), so that two running downloads never share
// a file.
QString targetPath(const QString &folder, const QString &name, const QString &extension, int nth = 1);

// The temporary file a transfer writes before it becomes `target`.
QString partialPath(const QString &target);

} // namespace korvu::download

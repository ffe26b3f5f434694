/*
 * Builds the local file names and folder of a download and the list of URLs to try. Title and
 * extension are cleaned separately, then joined by targetPath, which expects both already cleaned.
 */
#include "app/download_naming.h"

#include "domain/media_candidates.h"

#include <QDir>
#include <QRegularExpression>

namespace korvu::download {

QString safeFileName(const QString &title)
{
    static const QRegularExpression forbidden(QStringLiteral(R"([\\/:*?"<>|])"));
    static const QRegularExpression whiteSpace(
        QStringLiteral(R"(\s+)"), QRegularExpression::UseUnicodePropertiesOption);
    QString name = title;
    name.replace(forbidden, QStringLiteral(" "));
    name.replace(whiteSpace, QStringLiteral(" "));
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("video") : name;
}

QString safeExtension(const QString &containerExtension)
{
    QString extension;
    for (const QChar character : containerExtension) {
        const char16_t unit = character.unicode();
        // Keeps ASCII letters and digits only, so ".mkv" gives "mkv" and no dot or slash reaches
        // the path.
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9'))
            extension.append(character);
    }
    return extension.isEmpty() ? QStringLiteral("mp4") : extension;
}

QString baseDirectory()
{
    const QString home = qEnvironmentVariable("HOME");
    const QString root = home.isEmpty() ? QDir::currentPath() : home;
    return root + QStringLiteral("/Downloads/KorvuIPTV");
}

QStringList urlCandidates(const QString &url)
{
    // The same pair the player tries for a movie.
    return vodMediaCandidates(url);
}

QString targetPath(const QString &folder, const QString &name, const QString &extension, int nth)
{
    const QString numbered = nth > 1 ? QStringLiteral("%1 (%2)").arg(name).arg(nth) : name;
    return folder + u'/' + numbered + u'.' + extension;
}

QString partialPath(const QString &target)
{
    // Added after the extension, as in "Dune.mkv.part", so different targets have different
    // partial files.
    return target + QStringLiteral(".part");
}

} // namespace korvu::download

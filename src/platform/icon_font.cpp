#include "platform/icon_font.h"

#include <QFontDatabase>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace korvu {

QString trueTypeFileOf(const QString &family)
{
    const QByteArray name = family.toUtf8();
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), nullptr), &FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FILE, nullptr), &FcObjectSetDestroy);
    if (!pattern || !objects)
        return {};
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), &FcFontSetDestroy);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
        if (path.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive)
            || path.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive))
            return path;
    }
    return {};
}

int registerTrueTypeFile(const QString &family)
{
    const QString file = trueTypeFileOf(family);
    if (file.isEmpty())
        return -1;
    // Of two files of one family and style, Qt keeps the one registered
    // last. The system's fonts are registered when the database is first
    // read, so it is read before the file is added (the first text would
    // read it anyway).
    QFontDatabase::families();
    return QFontDatabase::addApplicationFont(file);
}

IconFont::IconFont(QObject *parent)
    : QObject(parent)
{
    // Once for the process, whatever the number of engines. Without a
    // TrueType file, Qt still finds the family in another format.
    [[maybe_unused]] static const int registered = registerTrueTypeFile(family());
}

} // namespace korvu

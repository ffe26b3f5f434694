#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace korvu {

// The first plain TrueType or OpenType file fontconfig lists for `family`,
// or an empty text. fontconfig gives WOFF and WOFF2 files the format
// "TrueType" too, as FreeType opens them as such, so the file name tells
// them apart.
QString trueTypeFileOf(const QString &family);

// Registers the TrueType file of the font family `family` as an application
// font, so that Qt draws the family from that file rather than from another
// format fontconfig lists under the same name. Returns the application font's
// id, or -1 when the family has no such file.
int registerTrueTypeFile(const QString &family);

// The icon font of the screens, from its TrueType file. Debian installs
// Material Icons as TrueType, WOFF and WOFF2 under one family name, and Qt
// picked the WOFF2 file: its Brotli decompression cost 4-9 ms of the UI
// thread at the first icon, inside the window's first frame. The TrueType
// file holds the same glyphs and opens in well under a millisecond.
class IconFont : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    explicit IconFont(QObject *parent = nullptr);

    QString family() const { return QStringLiteral("Material Icons"); }
};

} // namespace korvu

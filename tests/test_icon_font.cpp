/*
 * Checks that an installed icon family leads to an existing .ttf file whose registration gives Qt
 * exactly that family, and that an unknown family gives neither.
 */
#include "platform/icon_font.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QTest>

using namespace korvu;

class TestIconFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registersTheTrueTypeFile_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("registered");

        // Installed as TrueType, WOFF and WOFF2 (fonts-material-design-icons-iconfont).
        QTest::newRow("the icon font") << IconFont().family() << true;
        QTest::newRow("an unknown family") << QStringLiteral("Korvu No Such Family") << false;
    }

    void registersTheTrueTypeFile()
    {
        QFETCH(QString, family);
        QFETCH(bool, registered);

        const QString file = trueTypeFileOf(family);
        // One flag covers both tests, so the unknown family passes with any result that is not an
        // existing .ttf path.
        QCOMPARE(file.endsWith(QLatin1String(".ttf")) && QFileInfo::exists(file), registered);
        const int id = registerTrueTypeFile(family);
        QCOMPARE(id >= 0, registered);
        // A negative id names no registered font, so there are no families to compare.
        if (registered)
            QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList { family });
    }
};

// QFontDatabase needs the GUI application object this macro creates.
QTEST_MAIN(TestIconFont)
#include "test_icon_font.moc"

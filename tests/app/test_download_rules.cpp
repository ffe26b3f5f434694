// The pure rules of downloads (file names, extensions, folder, candidates,
// numbered paths) and the task list a view shows.
#include "app/download_list_model.h"
#include "app/download_naming.h"

#include <QSignalSpy>
#include <QTest>

using namespace korvu;

// The functions under test are called directly and nothing is downloaded or written. The one piece
// of process-wide state is the HOME variable, which its test puts back.
class DownloadRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void safeFileName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        // Each forbidden character counts as a blank, a run of blanks shrinks to one, and blanks
        // at the ends go: the colon and the blank after it leave a single space, and the final
        // question mark leaves nothing.
        QTest::newRow("forbidden characters and runs of blanks") << "Film: Parte 2/3?"
                                                                 << "Film Parte 2 3";
        // When nothing is left of the title a fixed name is used, so the file never has an empty
        // name.
        QTest::newRow("only forbidden characters") << "\\/:*?\"<>|" << "video";
        QTest::newRow("empty") << ""
                               << "video";
        QTest::newRow("tabs, new lines and no-break spaces") << "  Il\t\nNome\u00a0 Rosa  "
                                                             << "Il Nome Rosa";
        QTest::newRow("dots and dashes stay") << "..Film - 2.0"
                                              << "..Film - 2.0";
        QTest::newRow("accents stay") << "Città è <bella>"
                                      << "Città è bella";
    }
    void safeFileName()
    {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        QCOMPARE(download::safeFileName(title), expected);
    }

    void safeExtension_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        // Only ASCII letters and digits are kept, and an empty rest becomes "mp4".
        QTest::newRow("leading dot") << ".mkv"
                                     << "mkv";
        QTest::newRow("plain") << "mp4"
                               << "mp4";
        QTest::newRow("blanks") << " avi "
                                << "avi";
        QTest::newRow("empty") << ""
                               << "mp4";
        // With dots and slashes gone, the extension cannot change the folder the file goes to.
        QTest::newRow("climbing out of the folder") << "../../x"
                                                    << "x";
        QTest::newRow("only punctuation") << "../"
                                          << "mp4";
        // What is kept is joined, not cut at the first bad character: "etc", "passwd" and "sh"
        // become one word.
        QTest::newRow("absolute path and second name") << "/etc/passwd;.sh"
                                                       << "etcpasswdsh";
        QTest::newRow("non-ASCII letters") << "mkv\u00e8"
                                           << "mkv";
    }
    void safeExtension()
    {
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(download::safeExtension(extension), expected);
    }

    void urlCandidates_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("expected");
        // The address as given comes first and the one with the other scheme second, so the order
        // of the list is the order of preference.
        QTest::newRow("http then https") << "http://host:8080/movie/u/p/1.mp4"
                                         << QStringList { "http://host:8080/movie/u/p/1.mp4",
                                                "https://host:8080/movie/u/p/1.mp4" };
        // The port stays as written even where it is the default of the scheme that was replaced.
        QTest::newRow("https on its default port")
            << "https://host:443/movie/u/p/1.mkv"
            << QStringList { "https://host:443/movie/u/p/1.mkv", "http://host:443/movie/u/p/1.mkv" };
        QTest::newRow("other scheme only once") << "ftp://host/1.mp4" << QStringList { "ftp://host/1.mp4" };
    }
    void urlCandidates()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, expected);
        QCOMPARE(download::urlCandidates(url), expected);
    }

    void baseDirectoryFollowsHome()
    {
        // HOME belongs to the whole process, so its value is kept here and set again at the end
        // for the tests that follow.
        const QByteArray saved = qgetenv("HOME");
        qputenv("HOME", "/tmp/someone");
        QCOMPARE(download::baseDirectory(), QStringLiteral("/tmp/someone/Downloads/KorvuIPTV"));
        qunsetenv("HOME");
        // This second call gives another folder in the same process, so the variable has to be
        // read at each call and not remembered. Without HOME the current folder takes its place.
        QCOMPARE(download::baseDirectory(), QDir::currentPath() + QStringLiteral("/Downloads/KorvuIPTV"));
        qputenv("HOME", saved);
    }

    void targetPathsAreNumberedFromTheSecond()
    {
        // The first file carries no number, so the next one of the same name is number 2, set
        // before the extension.
        QCOMPARE(download::targetPath(QStringLiteral("/d"), QStringLiteral("Film"), QStringLiteral("mp4")),
            QStringLiteral("/d/Film.mp4"));
        QCOMPARE(download::targetPath(QStringLiteral("/d"), QStringLiteral("Film"), QStringLiteral("mp4"), 2),
            QStringLiteral("/d/Film (2).mp4"));
        // The suffix is added to the whole name and does not replace the extension, so removing it
        // gives the final path back.
        QCOMPARE(download::partialPath(QStringLiteral("/d/Film.mp4")), QStringLiteral("/d/Film.mp4.part"));
    }

    void taskOfAnIdAlreadyListedKeepsItsRow()
    {
        DownloadListModel model;
        const auto task = [](qint64 id, DownloadStatus status, double progress) {
            VodMovie movie;
            movie.id = id;
            movie.name = QStringLiteral("Film %1").arg(id);
            return DownloadTask { movie, status, progress, QStringLiteral("/d/f.mp4"), std::nullopt };
        };
        model.put(1, task(1, DownloadStatus::completed, 1.0));
        model.put(2, task(2, DownloadStatus::downloading, 0.5));
        // The spies are made after the first two tasks are in, so they count only what the later
        // calls do.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        model.put(1, task(1, DownloadStatus::downloading, 0.0));

        // Removing the row and adding it again would give the same contents but move the task to
        // the end and make a view drop its item; one dataChanged for row 0 avoids both.
        QCOMPARE(inserted.count() + removed.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.data(model.index(0), DownloadListModel::ItemIdRole).toLongLong(), 1);
        QCOMPARE(model.data(model.index(0), DownloadListModel::StatusRole).toString(), QStringLiteral("downloading"));
        // The other task must keep its own progress of 0.5 when its neighbour is replaced.
        QCOMPARE(model.data(model.index(1), DownloadListModel::ProgressRole).toDouble(), 0.5);

        // A new id does add a row, at the end, so tasks stay in the order in which they first
        // came.
        model.put(3, task(3, DownloadStatus::failed, 0.0));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.data(model.index(2), DownloadListModel::ItemIdRole).toLongLong(), 3);
    }

    void copyWithKeepsWhatIsNotGivenButTheError()
    {
        const DownloadTask failed { VodMovie {}, DownloadStatus::failed, 0.3, QStringLiteral("/d/f.mp4"),
            QStringLiteral("HTTP 404") };
        // Only the status is given: progress and path carry over, but the error does not, or a
        // download started again would still show "HTTP 404".
        const DownloadTask again = failed.copyWith(DownloadStatus::downloading);
        QCOMPARE(again.status, DownloadStatus::downloading);
        QCOMPARE(again.progress, 0.3);
        QCOMPARE(again.filePath, failed.filePath);
        QVERIFY(!again.error);
    }
};

QTEST_GUILESS_MAIN(DownloadRulesTest)
#include "test_download_rules.moc"

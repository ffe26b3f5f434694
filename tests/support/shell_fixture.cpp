/*
 * Runs one shell after another on a single preferences file in a temporary directory, so a test
 * can write data, start a shell, stop it and see what the next one finds. `seed` and `saveProfile`
 * open a store of their own and belong before a start. The keyring and the clock are the
 * fixture's, so they carry over between shells, while the logs begin empty at each start.
 */
#include "support/shell_fixture.h"

#include "app/profile_storage.h"

#include <QFile>

namespace korvu::test {

namespace {

// Provider time-outs of 30 to 120 s become 0.6 to 2.4 s: short enough that a
// stalled exchange ends quickly, long enough that a real exchange with the
// demo panel on a busy two-core machine is not cut off.
constexpr double providerTimeScale = 0.02;

} // namespace

ShellFixture::ShellFixture()
    : secrets(std::make_shared<KeychainSecretStore>())
    , clock(std::make_shared<ManualClock>(QDateTime(QDate(2026, 12, 14), QTime(20, 0)), providerTimeScale))
{
}

void ShellFixture::seed(const QHash<QString, QString> &texts)
{
    PreferencesStore store(storePath());
    await(store.open());
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        await(store.setString(it.key(), it.value()));
}

void ShellFixture::saveProfile(const XtreamProfile &profile)
{
    auto store = std::make_shared<PreferencesStore>(storePath());
    await(store->open());
    await(profiles::persistProfiles(store, secrets, { profile }, profile.id));
}

std::unique_ptr<PreferencesStore> ShellFixture::reopenStore() const
{
    auto store = std::make_unique<PreferencesStore>(storePath());
    await(store->open());
    return store;
}

QByteArray ShellFixture::storeFileBytes() const
{
    QByteArray bytes;
    // SQLite in write-ahead mode keeps recent commits in the "-wal" file, so a search of the main
    // file alone could miss them. A file that can't be opened is skipped.
    for (const QString &suffix : { QString(), QStringLiteral("-wal") }) {
        QFile file(storePath() + suffix);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}

KorvuNativeShell &ShellFixture::start(bool tvShell)
{
    // The old shell goes first, so that two never share the file and its last lines are cleared
    // with the logs below.
    m_shell.reset();
    ShellServices services;
    services.store = std::make_shared<PreferencesStore>(storePath());
    services.secrets = secrets;
    services.clock = clock;
    services.presets = presets;
    services.playerOutput = MpvPlayer::Output::Null;
    services.window = window;
    services.consoleSink = [this](const QString &line) {
        traceLog.append(line);
        printConsoleLine(line);
    };
    statusLog.clear();
    traceLog.clear();
    m_shell = std::make_unique<KorvuNativeShell>(std::move(services), tvShell);
    QObject::connect(m_shell.get(), &KorvuNativeShell::statusMessageChanged, m_shell.get(),
        [this] { statusLog.append(m_shell->statusMessage()); });
    // `wait` counts only signals emitted after it is called, so the restore has to finish from the
    // event loop, not in the constructor.
    QSignalSpy restored(m_shell.get(), &KorvuNativeShell::restoreFinished);
    if (!restored.wait(20000))
        throw std::runtime_error("the shell did not finish its restore");
    return *m_shell;
}

} // namespace korvu::test

#pragma once

#include "app/korvu_native_shell.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace korvu::test {

// A window that records the full-screen requests and refuses them when told.
class RecordingWindowControl : public WindowControl
{
public:
    void setFullScreen(bool on) override
    {
        requests.append(on);
        if (refuse)
            throw WindowControlError("il sistema delle finestre non l'ha concesso");
    }

    QList<bool> requests;
    bool refuse = false;
};

// A shell on a private preferences file, with the real keyring, ready to be
// started, stopped and started again on the same data.
class ShellFixture
{
public:
    ShellFixture();

    QString storePath() const { return m_dir.filePath(QStringLiteral("prefs.sqlite")); }

    // Writes values into the preferences file before a shell starts.
    void seed(const QHash<QString, QString> &texts);
    // Saves `profile` as the only and active one before a shell starts.
    void saveProfile(const XtreamProfile &profile);
    // Opens the preferences file as it is on disk now.
    std::unique_ptr<PreferencesStore> reopenStore() const;
    QByteArray storeFileBytes() const;

    // Starts a shell, the television one when asked, and waits for its
    // restore to finish.
    KorvuNativeShell &start(bool tvShell = false);
    void stop() { m_shell.reset(); }
    KorvuNativeShell &shell() { return *m_shell; }

    std::shared_ptr<SecretStore> secrets;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<RecordingWindowControl> window = std::make_shared<RecordingWindowControl>();
    PlaylistPresets presets;
    // Every status text the current shell has shown, in order.
    QStringList statusLog;
    // Every console trace line the current shell has printed, in order.
    QStringList traceLog;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<KorvuNativeShell> m_shell;
};

} // namespace korvu::test

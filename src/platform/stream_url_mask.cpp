#include "platform/stream_url_mask.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace korvu {

namespace {

// `shape` with each "SEG" standing for one path segment. A segment ends at a
// slash, a query or fragment mark, white space or a quote, so that a URL
// quoted inside a longer line is cut where it ends.
QRegularExpression urlPattern(QString shape)
{
    shape.replace(QStringLiteral("SEG"), QStringLiteral(R"([^/?#\s"']+)"));
    return QRegularExpression(shape, QRegularExpression::CaseInsensitiveOption);
}

QMutex secretsMutex;
QSet<QString> &knownSecrets()
{
    static QSet<QString> secrets;
    return secrets;
}

bool isLetterOrDigitAt(const QString &text, qsizetype at)
{
    return at >= 0 && at < text.size() && text.at(at).isLetterOrNumber();
}

// Replaces each occurrence of a form of a secret that is not glued to a
// letter or digit: a password with a slash, a quote or a blank is cut into
// pieces by any URL rule, so the whole form is looked for as it is.
QString maskSecretForms(QString text, const QSet<QString> &secrets)
{
    QStringList forms;
    for (const QString &secret : secrets)
        forms.append(passwordForms(secret));
    // The longest first, so that no shorter form cuts into a longer one.
    std::sort(forms.begin(), forms.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &form : std::as_const(forms)) {
        qsizetype at = text.indexOf(form);
        while (at >= 0) {
            const qsizetype end = at + form.size();
            if (isLetterOrDigitAt(text, at - 1) || isLetterOrDigitAt(text, end)) {
                at = text.indexOf(form, at + 1);
                continue;
            }
            text.replace(at, form.size(), QStringLiteral("***"));
            at = text.indexOf(form, at + 3);
        }
    }
    return text;
}

// Replaces each form of the known secrets, then each path segment and query
// value of the URLs in `text` that is, once decoded, one of them.
QString maskKnownSecrets(const QString &original)
{
    const QMutexLocker lock(&secretsMutex);
    const QSet<QString> &secrets = knownSecrets();
    if (secrets.isEmpty())
        return original;
    const QString text = maskSecretForms(original, secrets);
    static const QRegularExpression url(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.-]*://[^\s"']+)"));
    // Pieces after the authority: what follows a slash, a question mark, an
    // ampersand or an equals sign, up to the next of them.
    static const QRegularExpression piece(QStringLiteral(R"((?<=[/?&=])[^/?#&=\s"']+)"));
    QString masked = text;
    qsizetype shift = 0;
    QRegularExpressionMatchIterator urls = url.globalMatch(text);
    while (urls.hasNext()) {
        const QRegularExpressionMatch found = urls.next();
        const qsizetype authorityEnd = text.indexOf(u'/', found.capturedStart() + found.captured().indexOf(u"://") + 3);
        if (authorityEnd < 0 || authorityEnd >= found.capturedEnd())
            continue;
        QRegularExpressionMatchIterator pieces = piece.globalMatch(text.left(found.capturedEnd()), authorityEnd);
        while (pieces.hasNext()) {
            const QRegularExpressionMatch part = pieces.next();
            if (!secrets.contains(QUrl::fromPercentEncoding(part.captured().toUtf8())))
                continue;
            masked.replace(part.capturedStart() + shift, part.capturedLength(), QStringLiteral("***"));
            shift += 3 - part.capturedLength();
        }
    }
    return masked;
}

} // namespace

QStringList passwordForms(const QString &password)
{
    if (password.isEmpty())
        return {};
    const QByteArray utf8 = password.toUtf8();
    QStringList forms { password, QString::fromLatin1(utf8.toPercentEncoding("!*'()")),
        QString::fromLatin1(utf8.toPercentEncoding(" ").replace(' ', '+')),
        QString::fromLatin1(utf8.toPercentEncoding()) };
    forms.removeDuplicates();
    return forms;
}

void addMaskedSecret(const QString &secret)
{
    if (secret.isEmpty())
        return;
    const QMutexLocker lock(&secretsMutex);
    knownSecrets().insert(secret);
}

QString maskStreamCredentials(const QString &text)
{
    // Xtream paths: the kind, then the user name and the password.
    static const QRegularExpression kindPassword
        = urlPattern(QStringLiteral("(/(?:live|movie|series|timeshift)/SEG/)SEG"));
    // The short live form some panels list: host, user, password, stream id.
    static const QRegularExpression shortLivePassword
        = urlPattern(QStringLiteral(R"((://SEG/SEG/)SEG(?=/\d+(?:\.\w+)?(?![\w/])))"));
    // Flussonic archive paths: [user/]password/stream/archive-start-duration
    // (and index-, timeshift_abs-, timeshift_rel-, mono-, video- with their
    // variants); the segment before the stream carries the password.
    static const QRegularExpression flussonicPassword = urlPattern(
        QStringLiteral("(/SEG/)SEG(?=/SEG/(?:archive|index|timeshift_abs|timeshift_rel|mono|video)(?:_[a-z]+)*-)"));
    static const QRegularExpression queryPassword(
        QStringLiteral(R"(([?&]password=)[^&#\s"']*)"), QRegularExpression::CaseInsensitiveOption);
    QString masked = maskKnownSecrets(text);
    masked.replace(kindPassword, QStringLiteral("\\1***"));
    masked.replace(shortLivePassword, QStringLiteral("\\1***"));
    masked.replace(flussonicPassword, QStringLiteral("\\1***"));
    masked.replace(queryPassword, QStringLiteral("\\1***"));
    return masked;
}

} // namespace korvu

#include "platform/stream_url_mask.h"

#include <QRegularExpression>

namespace korvu {

QString maskStreamCredentials(const QString &text)
{
    // A segment ends at a slash, a query or fragment mark, white space or a
    // quote, so that a URL quoted inside a longer line is cut where it ends.
    static const QRegularExpression pathPassword(
        QStringLiteral(R"((/(?:live|movie|series|timeshift)/[^/?#\s"']+/)[^/?#\s"']+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression queryPassword(
        QStringLiteral(R"(([?&]password=)[^&#\s"']*)"), QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(pathPassword, QStringLiteral("\\1***"));
    masked.replace(queryPassword, QStringLiteral("\\1***"));
    return masked;
}

} // namespace korvu

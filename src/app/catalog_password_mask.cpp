#include "app/catalog_password_mask.h"

#include <QUrl>

namespace korvu::catalog {

PasswordMask::PasswordMask(const QString &password)
{
    if (password.isEmpty())
        return;
    const QByteArray utf8 = password.toUtf8();
    // Raw, as a URL path segment, as a form-encoded query value, and fully
    // percent-encoded. Encoded forms always hold "%" or "+", which no marker
    // does, so masking one form never touches the marker of another.
    const QStringList forms { password, QString::fromLatin1(utf8.toPercentEncoding("!*'()")),
        QString::fromLatin1(utf8.toPercentEncoding(" ").replace(' ', '+')),
        QString::fromLatin1(utf8.toPercentEncoding()) };
    for (const QString &form : forms) {
        const bool known
            = std::any_of(m_forms.cbegin(), m_forms.cend(), [&form](const auto &entry) { return entry.first == form; });
        if (!known)
            m_forms.append({ form, QStringLiteral("{korvu:password:%1}").arg(m_forms.size()) });
    }
}

QString PasswordMask::masked(const QString &text) const
{
    QString result = text;
    for (const auto &[form, marker] : m_forms) {
        if (result.contains(form))
            result.replace(form, marker);
    }
    return result;
}

QString PasswordMask::unmasked(const QString &text) const
{
    QString result = text;
    // Reverse order, so that each step undoes exactly its masking step.
    for (auto entry = m_forms.crbegin(); entry != m_forms.crend(); ++entry) {
        if (result.contains(entry->second))
            result.replace(entry->second, entry->first);
    }
    return result;
}

} // namespace korvu::catalog

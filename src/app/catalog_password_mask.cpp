#include "app/catalog_password_mask.h"

#include "platform/stream_url_mask.h"

namespace korvu::catalog {

PasswordMask::PasswordMask(const QString &password)
{
    if (password.isEmpty())
        return;
    // Encoded forms always hold "%" or "+", which no marker does, so masking
    // one form never touches the marker of another.
    for (const QString &form : passwordForms(password))
        m_forms.append({ form, QStringLiteral("{korvu:password:%1}").arg(m_forms.size()) });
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

#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace korvu {

// The text of one input field, owned by the shell so that its operations can
// read and clear what the user typed while views only mirror it.
class TextFieldState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the shell")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    using QObject::QObject;
    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        Q_EMIT textChanged();
    }
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};

} // namespace korvu

#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

// Writes compact JSON text straight into UTF-8 bytes, escaped as Boost.JSON's
// serializer does, so that large documents are written without building a
// JSON tree or a UTF-16 copy. Keys and values are written in call order;
// commas are placed by the writer.
namespace korvu::json {

class Utf8Writer
{
public:
    explicit Utf8Writer(std::size_t expectedBytes = 0);

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    // The next member's key; its value follows with one of the value calls,
    // or with beginObject / beginArray.
    void key(std::string_view name);
    void value(const QString &text);
    void value(qint64 number);

    // One member, as a record's writeMembers hands them out.
    template<typename Value> void operator()(std::string_view name, const Value &member)
    {
        key(name);
        value(member);
    }

    // The text written so far; the writer is empty afterwards.
    QByteArray take();

private:
    void separate();
    void open(char bracket);
    void close(char bracket);
    // A key, ASCII without characters that need escaping.
    void appendQuoted(std::string_view ascii);

    std::string m_out;
    bool m_afterValue = false;
};

} // namespace korvu::json

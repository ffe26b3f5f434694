#include "domain/json_list_reader.h"

#include "domain/json_member_table.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value_stack.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace korvu::json {

namespace {

using boost::json::error_code;
using boost::json::string_view;

// Room for the kept members of one element; a larger one takes more memory
// for its duration.
constexpr std::size_t elementBufferBytes = 16 * 1024;

class ListHandler
{
public:
    // The parser requires these four limits of its handler and fails on a text that exceeds them;
    // taken from the library's containers, they keep a built value within what its type can hold.
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    // The table refers to the names without copying them, so the array behind elementMembers()
    // must outlast the parse.
    explicit ListHandler(ListReader &reader)
        : m_reader(reader)
        , m_buffer(std::make_unique<std::array<unsigned char, elementBufferBytes>>())
        , m_resource(m_buffer->data(), m_buffer->size())
        , m_members(reader.elementMembers())
    {
    }

    boost::json::kind rootKind() const { return m_rootKind; }

    // The text the parser is given next, in which whole unescaped texts are views.
    void readFrom(std::string_view text) { m_document = text; }

    bool on_document_begin(error_code &) { return true; }
    bool on_document_end(error_code &) { return true; }

    bool on_object_begin(error_code &)
    {
        if (m_depth == 0)
            m_rootKind = boost::json::kind::object;
        else if (m_inList && !m_inElement && m_depth == m_elementDepth)
            m_inElement = true;
        else
            containerBegins();
        ++m_depth;
        return true;
    }

    bool on_object_end(std::size_t size, error_code &)
    {
        --m_depth;
        // While a value is being built, a closing object belongs to that value and cannot be the
        // end of the element.
        if (m_building) {
            m_stack.push_object(size);
            keepIfBuilt();
        } else if (m_inElement && m_depth == m_elementDepth) {
            elementEnds();
        }
        return true;
    }

    bool on_array_begin(error_code &)
    {
        if (m_depth == 0) {
            m_rootKind = boost::json::kind::array;
            m_inList = m_reader.rootArrayStarts();
            m_elementDepth = 1;
        } else if (m_depth == 1 && m_listWanted) {
            // Elements lie one level deeper here than in a root array, as the root object takes up
            // a level of its own.
            m_inList = true;
            m_elementDepth = 2;
        } else {
            containerBegins();
        }
        ++m_depth;
        return true;
    }

    bool on_array_end(std::size_t size, error_code &)
    {
        --m_depth;
        if (m_building) {
            m_stack.push_array(size);
            keepIfBuilt();
        } else if (m_inList && m_depth + 1 == m_elementDepth) {
            // The list's own bracket closes one level above its elements; arrays nested in an
            // element close deeper and leave the list open.
            m_inList = false;
        }
        return true;
    }

    bool on_key_part(string_view text, std::size_t, error_code &)
    {
        if (m_building)
            m_stack.push_chars(text);
        else if (m_depth == 1 || atElementMember())
            m_key.append(text.data(), text.size());
        return true;
    }

    bool on_key(string_view text, std::size_t, error_code &)
    {
        if (m_building) {
            m_stack.push_key(text);
            return true;
        }
        if (m_depth == 1) {
            const std::string_view key = whole(m_key, text);
            m_listWanted = m_reader.memberStarts(key);
            m_rootKey.assign(key);
        } else if (atElementMember())
            m_slot = m_members.slotOf(whole(m_key, text));
        m_key.clear();
        return true;
    }

    bool on_string_part(string_view text, std::size_t, error_code &)
    {
        if (m_building)
            m_stack.push_chars(text);
        else if (atWantedMember() || atRootMember())
            m_text.append(text.data(), text.size());
        return true;
    }

    bool on_string(string_view text, std::size_t, error_code &)
    {
        scalar(
            boost::json::kind::string, [&] { m_stack.push_string(text); },
            [&] {
                if (m_text.empty() && inDocument(text) && atWantedMember())
                    m_members.setBorrowedText(m_slot, { text.data(), text.size() });
                else
                    keep(string_view(whole(m_text, text)), boost::json::storage_ptr(&m_resource));
                m_text.clear();
            });
        return true;
    }

    bool on_number_part(string_view, error_code &) { return true; }

    bool on_int64(std::int64_t number, string_view, error_code &)
    {
        scalar(
            boost::json::kind::int64, [&] { m_stack.push_int64(number); }, [&] { keep(number); });
        return true;
    }

    bool on_uint64(std::uint64_t number, string_view, error_code &)
    {
        scalar(
            boost::json::kind::uint64, [&] { m_stack.push_uint64(number); }, [&] { keep(number); });
        return true;
    }

    bool on_double(double number, string_view, error_code &)
    {
        scalar(
            boost::json::kind::double_, [&] { m_stack.push_double(number); }, [&] { keep(number); });
        return true;
    }

    bool on_bool(bool flag, error_code &)
    {
        scalar(
            boost::json::kind::bool_, [&] { m_stack.push_bool(flag); }, [&] { keep(flag); });
        return true;
    }

    bool on_null(error_code &)
    {
        scalar(
            boost::json::kind::null, [&] { m_stack.push_null(); }, [&] { keep(nullptr); });
        return true;
    }

    bool on_comment_part(string_view, error_code &) { return true; }
    bool on_comment(string_view, error_code &) { return true; }

private:
    // A text that came in parts: the parts gathered so far, then the last.
    static std::string_view whole(std::string &parts, string_view last)
    {
        // A text in one piece is passed on without a copy. Otherwise the result points into
        // `parts`, which the caller may clear only after using it.
        if (parts.empty())
            return { last.data(), last.size() };
        parts.append(last.data(), last.size());
        return parts;
    }

    // Whether `text` lies in the document itself: an unescaped text that
    // came whole, where an escaped one is in the parser's own buffer.
    bool inDocument(string_view text) const
    {
        return std::less_equal<>()(m_document.data(), text.data())
            && std::less_equal<>()(text.data() + text.size(), m_document.data() + m_document.size());
    }

    bool atElementMember() const { return m_inElement && m_depth == m_elementDepth + 1; }
    bool atWantedMember() const { return atElementMember() && m_slot >= 0; }
    bool atRootMember() const { return m_depth == 1 && m_rootKind == boost::json::kind::object; }

    template<typename Push, typename Keep> void scalar(boost::json::kind kind, const Push &push, const Keep &keepIt)
    {
        if (m_depth == 0)
            m_rootKind = kind;
        if (m_building)
            push();
        else if (atWantedMember() || atRootMember())
            keepIt();
    }

    // A scalar made of `args`: kept as the wanted member of an element, or
    // handed to the reader as a member of the root object.
    template<typename... Args> void keep(Args &&...args)
    {
        if (atWantedMember())
            m_members.set(m_slot, std::forward<Args>(args)...);
        else
            m_reader.rootScalar(m_rootKey, Value(std::forward<Args>(args)...));
    }

    // A list or object starts outside the elements' own level: it is built
    // whole when it is the value of a wanted member, and skipped otherwise.
    void containerBegins()
    {
        // A container inside a build needs no start of its own: its end event gathers its items
        // from the stack.
        if (m_building || !atWantedMember())
            return;
        m_stack.reset(boost::json::storage_ptr(&m_resource));
        m_building = true;
        m_buildDepth = m_depth;
    }

    // Keeps the built value once the event just pushed completed it.
    void keepIfBuilt()
    {
        // For a member value [1,[2]] begun at depth 3, the inner bracket closes at depth 4 and the
        // outer one at 3, which completes the value.
        if (m_depth != m_buildDepth)
            return;
        m_building = false;
        m_members.set(m_slot, m_stack.release());
    }

    void elementEnds()
    {
        m_inElement = false;
        // The order matters: the reader uses the values, clear() destroys them, and only then may
        // their storage go, to be filled again by the next element.
        m_reader.element(Members(m_members));
        m_members.clear();
        m_resource.release();
    }

    ListReader &m_reader;
    std::string_view m_document;
    // The kept values live in the buffer and the resource, so these two go last.
    std::unique_ptr<std::array<unsigned char, elementBufferBytes>> m_buffer;
    boost::json::monotonic_resource m_resource;
    boost::json::value_stack m_stack;
    MemberTable m_members;
    boost::json::kind m_rootKind = boost::json::kind::null;
    std::string m_key;
    // The name of the root object's member whose value is being read.
    std::string m_rootKey;
    std::string m_text;
    // The slot chosen by the last element key, -1 when it is not wanted; it must hold until the
    // value has ended.
    int m_slot = -1;
    int m_depth = 0;
    int m_elementDepth = 0;
    int m_buildDepth = 0;
    bool m_listWanted = false;
    bool m_inList = false;
    bool m_inElement = false;
    bool m_building = false;
};

} // namespace

boost::json::kind readLists(std::string_view text, ListReader &reader, boost::system::error_code &error)
{
    return readLists(std::span(&text, 1), reader, error);
}

boost::json::kind readLists(
    std::span<const std::string_view> pieces, ListReader &reader, boost::system::error_code &error)
{
    boost::json::basic_parser<ListHandler> parser(boost::json::parse_options(), reader);
    // No pieces is an empty text, which the parser refuses as one.
    std::size_t index = 0;
    do {
        const std::string_view piece = index < pieces.size() ? pieces[index] : std::string_view();
        parser.handler().readFrom(piece);
        const bool more = index + 1 < pieces.size();
        // A document that ends before its last piece leaves bytes unread.
        const std::size_t used = parser.write_some(more, piece.data(), piece.size(), error);
        if (!error && used < piece.size())
            error = boost::json::error::extra_data;
    } while (++index < pieces.size() && !error);
    return parser.handler().rootKind();
}

} // namespace korvu::json

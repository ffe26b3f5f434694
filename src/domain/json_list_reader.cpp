#include "domain/json_list_reader.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value_stack.hpp>

#include <array>
#include <memory>
#include <string>

namespace korvu::json {

namespace {

using boost::json::error_code;
using boost::json::string_view;

// Room for one record; a larger element takes more memory for its duration.
constexpr std::size_t elementBufferBytes = 16 * 1024;

class ListHandler
{
public:
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    explicit ListHandler(ListReader &reader)
        : m_reader(reader)
        , m_buffer(std::make_unique<std::array<unsigned char, elementBufferBytes>>())
        , m_resource(m_buffer->data(), m_buffer->size())
    {
    }

    boost::json::kind rootKind() const { return m_rootKind; }

    bool on_document_begin(error_code &) { return true; }
    bool on_document_end(error_code &) { return true; }

    bool on_object_begin(error_code &)
    {
        if (m_depth == 0)
            m_rootKind = boost::json::kind::object;
        else if (!m_building && m_inElements && m_depth == m_elementDepth)
            startBuilding(false);
        ++m_depth;
        return true;
    }

    bool on_object_end(std::size_t size, error_code &)
    {
        --m_depth;
        if (m_building) {
            m_stack.push_object(size);
            finishAt();
        }
        return true;
    }

    bool on_array_begin(error_code &)
    {
        if (m_depth == 0) {
            m_rootKind = boost::json::kind::array;
            m_inElements = m_reader.rootArrayStarts();
            m_elementDepth = 1;
        } else if (!m_building && m_depth == 1 && m_take == Take::Elements) {
            m_inElements = true;
            m_elementDepth = 2;
        }
        ++m_depth;
        return true;
    }

    bool on_array_end(std::size_t size, error_code &)
    {
        --m_depth;
        if (m_building) {
            m_stack.push_array(size);
            finishAt();
        } else if (m_depth + 1 == m_elementDepth) {
            m_inElements = false;
        }
        return true;
    }

    bool on_key_part(string_view text, std::size_t, error_code &)
    {
        if (m_building)
            m_stack.push_chars(text);
        else if (m_depth == 1)
            m_key.append(text.data(), text.size());
        return true;
    }

    bool on_key(string_view text, std::size_t, error_code &)
    {
        if (m_building) {
            m_stack.push_key(text);
        } else if (m_depth == 1) {
            m_key.append(text.data(), text.size());
            m_inElements = false;
            m_take = m_reader.memberStarts(m_key);
            m_key.clear();
            if (m_take == Take::Value)
                startBuilding(true);
        }
        return true;
    }

    bool on_string_part(string_view text, std::size_t, error_code &)
    {
        if (m_building)
            m_stack.push_chars(text);
        return true;
    }

    bool on_string(string_view text, std::size_t, error_code &)
    {
        return scalar(boost::json::kind::string, [&] { m_stack.push_string(text); });
    }

    bool on_number_part(string_view, error_code &) { return true; }

    bool on_int64(std::int64_t number, string_view, error_code &)
    {
        return scalar(boost::json::kind::int64, [&] { m_stack.push_int64(number); });
    }

    bool on_uint64(std::uint64_t number, string_view, error_code &)
    {
        return scalar(boost::json::kind::uint64, [&] { m_stack.push_uint64(number); });
    }

    bool on_double(double number, string_view, error_code &)
    {
        return scalar(boost::json::kind::double_, [&] { m_stack.push_double(number); });
    }

    bool on_bool(bool flag, error_code &)
    {
        return scalar(boost::json::kind::bool_, [&] { m_stack.push_bool(flag); });
    }

    bool on_null(error_code &)
    {
        return scalar(boost::json::kind::null, [&] { m_stack.push_null(); });
    }

    bool on_comment_part(string_view, error_code &) { return true; }
    bool on_comment(string_view, error_code &) { return true; }

private:
    template<typename Push> bool scalar(boost::json::kind kind, const Push &push)
    {
        if (m_depth == 0)
            m_rootKind = kind;
        if (m_building) {
            push();
            finishAt();
        }
        return true;
    }

    // Starts building the value that begins now at the current depth.
    void startBuilding(bool memberValue)
    {
        m_stack.reset(boost::json::storage_ptr(&m_resource));
        m_building = true;
        m_buildingMemberValue = memberValue;
        m_buildDepth = m_depth;
    }

    // Hands the built value over once the event just pushed completed it.
    void finishAt()
    {
        if (m_depth != m_buildDepth)
            return;
        m_building = false;
        {
            const Value value = m_stack.release();
            if (m_buildingMemberValue)
                m_reader.memberValue(value);
            else
                m_reader.element(value.get_object());
        }
        m_resource.release();
    }

    ListReader &m_reader;
    std::unique_ptr<std::array<unsigned char, elementBufferBytes>> m_buffer;
    boost::json::monotonic_resource m_resource;
    boost::json::value_stack m_stack;
    boost::json::kind m_rootKind = boost::json::kind::null;
    std::string m_key;
    Take m_take = Take::Nothing;
    int m_depth = 0;
    int m_elementDepth = 0;
    int m_buildDepth = 0;
    bool m_inElements = false;
    bool m_building = false;
    bool m_buildingMemberValue = false;
};

} // namespace

boost::json::kind readLists(std::string_view text, ListReader &reader, boost::system::error_code &error)
{
    boost::json::basic_parser<ListHandler> parser(boost::json::parse_options(), reader);
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    if (!error && used < text.size())
        error = boost::json::error::extra_data;
    return parser.handler().rootKind();
}

} // namespace korvu::json

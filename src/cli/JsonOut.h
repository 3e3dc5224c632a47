#pragma once

// Printing results: JSON objects one per line, and errors on stderr.
//
// Small objects go through nlohmann::json (printJson). Large outputs (a search prints one line
// per formula, 118 099 lines for a 五星 search) go through JsonWriter, which writes straight
// into a buffer without an object tree per line. Its bytes equal nlohmann's dump(-1) with
// error_handler_t::replace: keys must be written in byte order (the order of nlohmann's
// std::map), doubles in the same layout with the shortest digits that read back (nlohmann's
// digits for every amount and percentage; for a rare 17-digit double its conversion may print
// one digit more), UTF-8 kept as is, escapes and replacements of invalid UTF-8 as nlohmann
// writes them. Not thread-safe.

#include "formula/JoinedText.h"

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::cli {

void printJson(const nlohmann::json& value);
// Prints "zorvane-cli: <message>" on stderr and returns the exit code for a failed command.
int fail(const std::string& message);

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // `{`, then key/value pairs, then `}`; objects nest (as values after a key).
    void beginObject();
    void endObject();
    // Keys of one object in strictly increasing byte order. A key is written as given: the
    // program's own names, which hold nothing JSON escapes.
    void key(std::string_view name) { writeKey(name.data(), name.size()); }
    // A literal key: its length is a constant here, so the copy becomes a few moves.
    template <std::size_t N> void key(const char (&name)[N]) { writeKey(name, N - 1); }
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    // A record's text, written from its pieces without putting it together first.
    void value(const JoinedText& text);
    void value(std::int64_t number);
    void value(std::uint64_t number);
    void value(std::int32_t number) { value(static_cast<std::int64_t>(number)); }
    void value(double number);
    void value(bool flag);
    template <class Value> void field(std::string_view name, const Value& v) {
        key(name);
        value(v);
    }
    template <std::size_t N, class Value> void field(const char (&name)[N], const Value& v) {
        key(name);
        value(v);
    }
    // Ends the line; the buffer goes to the stream once it is large.
    void endLine();
    void flush();

private:
    // Room for `count` more bytes at the end of the buffer; returns where they go.
    char* room(std::size_t count) {
        if (m_used + count > m_buffer.size())
            makeRoom(count);
        return m_buffer.data() + m_used;
    }
    void makeRoom(std::size_t count);
    // Inline, as every key of every line is written through it.
    void writeKey(const char* name, std::size_t size) {
        char* at = room(size + 4);
        char* const start = at;
        if (!m_first)
            *at++ = ',';
        *at++ = '"';
        std::memcpy(at, name, size);
        at += size;
        *at++ = '"';
        *at++ = ':';
        m_used += static_cast<std::size_t>(at - start);
        m_first = true; // the value follows without a comma
    }

    std::ostream& m_out;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    bool m_first = true; // no member written yet in the innermost object
};

// Appends `text` as a JSON string (quotes included), as nlohmann's dump writes it.
void appendJsonString(std::string& out, std::string_view text);
// Appends `number` as nlohmann's dump writes a double.
void appendJsonDouble(std::string& out, double number);

} // namespace zorvane::cli

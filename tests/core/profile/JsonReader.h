/*
 * Parses a JSON text into a tree of Json values that tests can inspect. JsonParser walks a
 * string_view with one cursor, m_at, and recurses through parseValue for objects and arrays.
 * parseWhole then requires that only whitespace follows the value. Errors raised through fail
 * throw std::runtime_error carrying the cursor offset. Json keeps object members in file order in
 * a vector, so lookup by name is linear. parseJson wraps the whole sequence in one call.
 */
#pragma once

// A small JSON reader for tests: enough to read back what JsonWriter and
// talvane68ctl --json write (integers only, \uXXXX below U+0080 only).

#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace talvane68::test {

// A parsed value: kind says which one of flag, number, text, items or members holds it, and the
// other fields keep their defaults; a JSON null is a default-built Json.
struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool flag = false;
    std::int64_t number = 0;
    std::string text;
    std::vector<Json> items;
    // A vector rather than a map, so members keep file order and duplicate keys are all kept.
    std::vector<std::pair<std::string, Json>> members;

    // Returns the first member with this name; a missing name throws, so call has() first when a
    // member is optional.
    const Json& operator[](std::string_view name) const {
        for (const auto& [key, value] : members) {
            if (key == name) {
                return value;
            }
        }
        throw std::runtime_error("no member " + std::string(name));
    }
    // items.at throws std::out_of_range past the end, which includes any index on a value that is
    // not an array, since its items are empty.
    const Json& operator[](std::size_t i) const { return items.at(i); }
    bool has(std::string_view name) const {
        for (const auto& member : members) {
            if (member.first == name) {
                return true;
            }
        }
        return false;
    }
};

class JsonParser {
public:
    // Only a view is kept: the text must outlive the parser, which parseJson ensures by building
    // and using the parser within one expression.
    explicit JsonParser(std::string_view text) : m_text(text) {}

    // Throws std::runtime_error on anything that is not one whole JSON value.
    Json parseWhole() {
        Json value = parseValue();
        skipSpace();
        // Rejects input such as "1 2", where a whole value is followed by more than whitespace.
        if (m_at != m_text.size()) {
            fail("text after the value");
        }
        return value;
    }

private:
    // m_at is the byte offset at which parsing stopped, so the message points into the input.
    [[noreturn]] void fail(const std::string& why) {
        throw std::runtime_error("JSON at " + std::to_string(m_at) + ": " + why);
    }
    void skipSpace() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) {
            ++m_at;
        }
    }
    // Skips whitespace before looking, so callers never skip it themselves; the cursor moves only
    // on a match.
    bool take(char c) {
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) {
            fail(std::string("expected ") + c);
        }
    }
    std::string parseString() {
        expect('"');
        std::string out;
        // Stops at the first unescaped quote; if the text runs out first, the expect below fails.
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            char c = m_text[m_at++];
            if (c == '\\') {
                if (m_at >= m_text.size()) {
                    fail("escape at the end");
                }
                const char e = m_text[m_at++];
                if (e == 'u') {
                    c = static_cast<char>(std::stoi(std::string(m_text.substr(m_at, 4)), nullptr, 16));
                    m_at += 4;
                } else {
                    c = e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                }
            } else if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character in a string");
            }
            out += c;
        }
        expect('"');
        return out;
    }
    Json parseValue() {
        skipSpace();
        Json value;
        if (m_at >= m_text.size()) {
            fail("no value");
        }
        // The first character after whitespace decides which kind of value follows.
        const char c = m_text[m_at];
        if (c == '{') {
            value.kind = Json::Kind::Object;
            ++m_at;
            // An immediate '}' accepts the empty object {} without reading a key.
            if (!take('}')) {
                do {
                    skipSpace();
                    std::string key = parseString();
                    expect(':');
                    value.members.emplace_back(std::move(key), parseValue());
                } while (take(','));
                expect('}');
            }
        } else if (c == '[') {
            value.kind = Json::Kind::Array;
            ++m_at;
            if (!take(']')) {
                do {
                    value.items.push_back(parseValue());
                } while (take(','));
                expect(']');
            }
        } else if (c == '"') {
            value.kind = Json::Kind::String;
            value.text = parseString();
        } else if (m_text.substr(m_at, 4) == "true" || m_text.substr(m_at, 5) == "false") {
            value.kind = Json::Kind::Bool;
            // Only "true" starts with 't', so the first character tells the two literals apart and
            // sets how far to advance.
            value.flag = c == 't';
            m_at += value.flag ? 4 : 5;
        } else if (m_text.substr(m_at, 4) == "null") {
            // The kind stays Null from construction; only the cursor moves.
            m_at += 4;
        } else {
            // stoll reads at most 24 characters, which is enough for any int64, and reports in
            // used how many it took: "-12,3" gives -12 with used = 3, leaving the cursor on the
            // comma, and "1.5" gives 1 and leaves ".5" to fail later.
            std::size_t used = 0;
            value.kind = Json::Kind::Number;
            try {
                value.number = std::stoll(std::string(m_text.substr(m_at, 24)), &used);
            } catch (const std::exception&) {
                fail("not a value");
            }
            m_at += used;
        }
        return value;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

inline Json parseJson(std::string_view text) {
    return JsonParser(text).parseWhole();
}

}  // namespace talvane68::test

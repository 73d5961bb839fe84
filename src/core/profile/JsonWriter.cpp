/*
 * Builds one JSON text by appending to m_text as calls arrive. The begin calls push a
 * per-container "holds a value yet" flag and the end calls pop it, so begin and end calls must
 * pair up in order. beforeValue is the single place where commas are decided. key sets m_afterKey,
 * so the value that follows it is joined to the key with no comma.
 */
#include "profile/JsonWriter.h"

#include <cstdio>

namespace talvane68 {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// Called before every key and value. A value right after a key adds nothing, because the key
// already wrote the comma and marked its object. At top level the stack is empty and nothing is
// written. Example: beginArray, value(1), value(2) gives "[1,2]"; the second value finds the flag
// true and adds the comma.
void JsonWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasValue.empty()) {
        if (m_hasValue.back()) {
            m_text += ',';
        }
        m_hasValue.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    m_text += '{';
    m_hasValue.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    // The closing bracket needs no comma, and the parent's flag was already set when this object
    // began.
    m_text += '}';
    m_hasValue.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    m_text += '[';
    m_hasValue.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    m_text += ']';
    m_hasValue.pop_back();
    return *this;
}

// A key goes through beforeValue, so the comma between members comes before the key and never
// between the key and its value.
JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    m_text += jsonString(name) + ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    m_text += jsonString(text);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    beforeValue();
    m_text += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    m_text += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    m_text += "null";
    return *this;
}

}  // namespace talvane68

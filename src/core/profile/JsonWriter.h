#pragma once

// Writes one JSON value on a single line: objects and arrays opened and
// closed in order, commas and string escapes handled here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvane68 {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member of the open object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);  // UTF-8
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();

    // "name": value, in one call.
    template <typename T>
    JsonWriter& member(std::string_view name, const T& v) {
        return key(name).value(v);
    }

    const std::string& text() const { return m_text; }

private:
    void beforeValue();

    std::string m_text;
    // One entry per open object or array: whether it holds a value yet.
    std::vector<bool> m_hasValue;
    bool m_afterKey = false;
};

// The text as a JSON string, quotes included; control characters escaped.
std::string jsonString(std::string_view text);

}  // namespace talvane68

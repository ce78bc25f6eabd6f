// debugger/json.h: the JSON values of the debug protocol's messages, read from
// and written to text. A reader of untrusted input: whatever the bytes, it
// gives a value or an error, and nests at most maxJsonDepth deep.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

constexpr int maxJsonDepth = 64;

enum class JsonKind : uint8_t { Null, Bool, Number, String, Array, Object };

struct JsonValue {
    JsonKind kind = JsonKind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;                                      // a string's characters, as UTF-8
    std::vector<JsonValue> items;                          // an array's values
    std::vector<std::pair<std::string, JsonValue>> members;  // an object's, in the order of the text
};

// The whole of `text` as one value; false with the reason in `error`.
bool parseJson(std::string_view text, JsonValue& value, std::string& error);
std::string writeJson(const JsonValue& value);

// The member of that name of an object (the last, when it is given twice),
// or null for none or for a value that is no object.
const JsonValue* jsonMember(const JsonValue& object, std::string_view name);
// Whether a member is there with that kind.
bool hasMemberOf(const JsonValue& object, std::string_view name, JsonKind kind);

// Values made in code.
JsonValue jsonString(std::string_view text);
JsonValue jsonNumber(double number);
JsonValue jsonBool(bool value);
JsonValue jsonArray();
JsonValue jsonObject();
// Sets a member of an object, which it keeps in the order of setting; returns
// the object, so that members chain.
JsonValue& setMember(JsonValue& object, std::string_view name, JsonValue value);

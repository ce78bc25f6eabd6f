#include "debugger/json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct JsonReader {
    std::string_view text;
    size_t at = 0;
    std::string error;

    bool fail(const std::string& why) {
        if (error.empty()) error = why + " at byte " + std::to_string(at + 1);
        return false;
    }
    void skipBlanks() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    }
    bool take(std::string_view word) {
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }
    bool readValue(JsonValue& value, int depth);
    bool readString(std::string& out);
    bool readNumber(double& out);
    bool readHex(uint32_t& out);
};

// The escapes of one letter after a backslash, and the characters they stand
// for; "/" is read, never written.
constexpr char escapeLetters[] = "\"\\bfnrt/";
constexpr char escapedCharacters[] = "\"\\\b\f\n\r\t/";

const char* escapedCharacter(char letter) {
    const char* at = std::strchr(escapeLetters, letter);
    return letter && at ? &escapedCharacters[at - escapeLetters] : nullptr;
}

const char* escapeLetter(char character) {
    const char* at = std::strchr(escapedCharacters, character);
    return character && character != '/' && at ? &escapeLetters[at - escapedCharacters] : nullptr;
}

void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool JsonReader::readHex(uint32_t& out) {
    if (text.size() - at < 4) return fail("a \\u escape without its four digits");
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text[at++];
        out <<= 4;
        if (c >= '0' && c <= '9') out |= static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') out |= static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') out |= static_cast<uint32_t>(c - 'A' + 10);
        else return fail("a \\u escape with a byte that is no hexadecimal digit");
    }
    return true;
}

bool JsonReader::readString(std::string& out) {
    ++at;  // the opening quote
    for (;;) {
        if (at >= text.size()) return fail("a string without its closing quote");
        const unsigned char c = static_cast<unsigned char>(text[at++]);
        if (c == '"') return true;
        if (c < 0x20) return fail("a control byte inside a string");
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        if (at >= text.size()) return fail("a string without its closing quote");
        const char escape = text[at++];
        if (const char* meant = escapedCharacter(escape)) {
            out += *meant;
            continue;
        }
        if (escape != 'u') return fail("an unknown escape in a string");
        uint32_t code = 0;
        if (!readHex(code)) return false;
        // A high surrogate followed by a low one is one character; a lone
        // half becomes the replacement character.
        if (code >= 0xD800 && code < 0xDC00 && text.substr(at, 2) == "\\u") {
            const size_t back = at;
            at += 2;
            uint32_t low = 0;
            if (!readHex(low)) return false;
            if (low >= 0xDC00 && low < 0xE000)
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            else
                at = back;
        }
        if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;
        appendUtf8(out, code);
    }
}

bool JsonReader::readNumber(double& out) {
    const size_t start = at;
    if (at < text.size() && text[at] == '-') ++at;
    auto digits = [&] {
        const size_t first = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > first;
    };
    if (at < text.size() && text[at] == '0') ++at;
    else if (!digits()) return fail("a number without digits");
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits()) return fail("a number without digits after its point");
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!digits()) return fail("a number without digits in its exponent");
    }
    out = std::strtod(std::string(text.substr(start, at - start)).c_str(), nullptr);
    return true;
}

bool JsonReader::readValue(JsonValue& value, int depth) {
    if (depth > maxJsonDepth) return fail("values nested more than " + std::to_string(maxJsonDepth) + " deep");
    skipBlanks();
    if (at >= text.size()) return fail("the text ends where a value was to come");
    const char c = text[at];
    if (c == '{') {
        value.kind = JsonKind::Object;
        ++at;
        skipBlanks();
        if (take("}")) return true;
        for (;;) {
            skipBlanks();
            if (at >= text.size() || text[at] != '"') return fail("an object member without a quoted name");
            std::string name;
            if (!readString(name)) return false;
            skipBlanks();
            if (!take(":")) return fail("an object member without a \":\"");
            JsonValue member;
            if (!readValue(member, depth + 1)) return false;
            value.members.emplace_back(std::move(name), std::move(member));
            skipBlanks();
            if (take("}")) return true;
            if (!take(",")) return fail("an object whose members are not parted by \",\"");
        }
    }
    if (c == '[') {
        value.kind = JsonKind::Array;
        ++at;
        skipBlanks();
        if (take("]")) return true;
        for (;;) {
            JsonValue item;
            if (!readValue(item, depth + 1)) return false;
            value.items.push_back(std::move(item));
            skipBlanks();
            if (take("]")) return true;
            if (!take(",")) return fail("an array whose values are not parted by \",\"");
        }
    }
    if (c == '"') {
        value.kind = JsonKind::String;
        return readString(value.text);
    }
    if (take("true")) {
        value.kind = JsonKind::Bool;
        value.boolean = true;
        return true;
    }
    if (take("false")) {
        value.kind = JsonKind::Bool;
        return true;
    }
    if (take("null")) return true;
    if (c == '-' || (c >= '0' && c <= '9')) {
        value.kind = JsonKind::Number;
        return readNumber(value.number);
    }
    return fail("a byte that begins no value");
}

// The length of the well-formed UTF-8 sequence at text[at], or 0.
size_t utf8SequenceAt(const std::string& text, size_t at) {
    const unsigned char first = static_cast<unsigned char>(text[at]);
    const size_t length = first < 0xC2 ? 0 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : first < 0xF5 ? 4 : 0;
    if (length == 0 || text.size() - at < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    const unsigned char second = static_cast<unsigned char>(text[at + 1]);
    if ((first == 0xE0 && second < 0xA0) || (first == 0xED && second >= 0xA0) || (first == 0xF0 && second < 0x90) ||
        (first == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

// Script output is bytes, and JSON text is UTF-8: a byte that is no part of a
// well-formed sequence is written as the replacement character.
void writeString(std::string& out, const std::string& text) {
    out += '"';
    for (size_t at = 0; at < text.size(); ++at) {
        const char ch = text[at];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            const size_t length = utf8SequenceAt(text, at);
            if (length == 0) {
                out += "\ufffd";
            } else {
                out.append(text, at, length);
                at += length - 1;
            }
            continue;
        }
        if (const char* letter = escapeLetter(ch)) {
            out += '\\';
            out += *letter;
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += ch;
        }
    }
    out += '"';
}

void writeValue(std::string& out, const JsonValue& value) {
    switch (value.kind) {
        case JsonKind::Null: out += "null"; break;
        case JsonKind::Bool: out += value.boolean ? "true" : "false"; break;
        case JsonKind::Number: {
            char digits[32];
            if (!std::isfinite(value.number))
                out += "null";
            else if (value.number == std::floor(value.number) && std::fabs(value.number) < 1e15)
                out += std::to_string(static_cast<long long>(value.number));
            else {
                std::snprintf(digits, sizeof digits, "%.17g", value.number);
                out += digits;
            }
            break;
        }
        case JsonKind::String: writeString(out, value.text); break;
        case JsonKind::Array: {
            out += '[';
            for (size_t i = 0; i < value.items.size(); ++i) {
                if (i) out += ',';
                writeValue(out, value.items[i]);
            }
            out += ']';
            break;
        }
        case JsonKind::Object: {
            out += '{';
            for (size_t i = 0; i < value.members.size(); ++i) {
                if (i) out += ',';
                writeString(out, value.members[i].first);
                out += ':';
                writeValue(out, value.members[i].second);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

bool parseJson(std::string_view text, JsonValue& value, std::string& error) {
    JsonReader reader;
    reader.text = text;
    value = JsonValue{};
    if (!reader.readValue(value, 0)) {
        error = reader.error;
        return false;
    }
    reader.skipBlanks();
    if (reader.at != text.size()) {
        reader.fail("more text after the value");
        error = reader.error;
        return false;
    }
    return true;
}

std::string writeJson(const JsonValue& value) {
    std::string out;
    writeValue(out, value);
    return out;
}

const JsonValue* jsonMember(const JsonValue& object, std::string_view name) {
    if (object.kind != JsonKind::Object) return nullptr;
    for (auto it = object.members.rbegin(); it != object.members.rend(); ++it)
        if (it->first == name) return &it->second;
    return nullptr;
}

bool hasMemberOf(const JsonValue& object, std::string_view name, JsonKind kind) {
    const JsonValue* member = jsonMember(object, name);
    return member && member->kind == kind;
}

JsonValue jsonString(std::string_view text) {
    JsonValue value;
    value.kind = JsonKind::String;
    value.text = text;
    return value;
}

JsonValue jsonNumber(double number) {
    JsonValue value;
    value.kind = JsonKind::Number;
    value.number = number;
    return value;
}

JsonValue jsonBool(bool flag) {
    JsonValue value;
    value.kind = JsonKind::Bool;
    value.boolean = flag;
    return value;
}

JsonValue jsonArray() {
    JsonValue value;
    value.kind = JsonKind::Array;
    return value;
}

JsonValue jsonObject() {
    JsonValue value;
    value.kind = JsonKind::Object;
    return value;
}

JsonValue& setMember(JsonValue& object, std::string_view name, JsonValue value) {
    for (auto& member : object.members)
        if (member.first == name) {
            member.second = std::move(value);
            return object;
        }
    object.members.emplace_back(std::string(name), std::move(value));
    return object;
}

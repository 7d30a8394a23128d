// Readable names for parameterised cases built from their values. GoogleTest takes only
// letters, digits and underscores in a name, so every other character is spelt out.
#pragma once

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

namespace case_names {

// A number as a name part: 12, 0_5 (0.5), m2 (-2), 1em300, inf, m_inf, nan.
inline std::string Number(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "m_inf";
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", v);
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '-')
            out += 'm';
        else if (*p == '.')
            out += '_';
        else if (*p != '+')
            out += *p;
    }
    return out;
}

// Numbers joined with underscores between them.
inline std::string Numbers(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) {
        if (!out.empty()) out += "__";
        out += Number(v);
    }
    return out;
}

// A text as a name part: letters and digits as they are, the usual signs as words, any
// other byte as x and its two hex digits, parts separated by underscores; "empty" for "".
inline std::string Text(std::string_view text) {
    if (text.empty()) return "empty";
    static constexpr struct {
        char c;
        const char* word;
    } kWords[] = {{'+', "plus"},      {'-', "minus"}, {'*', "times"}, {'/', "over"},
                  {'%', "mod"},       {'^', "pow"},   {'(', "open"},  {')', "close"},
                  {' ', "sp"},        {'.', "pt"},    {',', "comma"}, {'=', "eq"},
                  {'\t', "tab"},      {'\r', "cr"},   {'\n', "lf"},   {'#', "hash"},
                  {'~', "tilde"},     {'"', "quote"}, {'\'', "apos"}, {'`', "grave"},
                  {'\\', "backslash"}};
    std::string out;
    bool inWord = false;  // the last part was a letter or digit
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
            if (!out.empty() && !inWord) out += '_';
            out += c;
            inWord = true;
            continue;
        }
        if (!out.empty()) out += '_';
        inWord = false;
        const char* word = nullptr;
        for (const auto& w : kWords)
            if (w.c == c) word = w.word;
        if (word != nullptr) {
            out += word;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", u);
            out += hex;
        }
    }
    return out;
}

// A text in double quotes for printing, control and non-ASCII bytes as C escapes, so that a
// listing of the cases stays one plain line per case.
inline std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// Case tables with a name print as it (GoogleTest shows the printed value beside the name).
// Found for a file's own case types through `using case_names::PrintTo;` in its namespace.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace case_names

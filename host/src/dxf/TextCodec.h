// Text conversions at the drawing-file boundary: code page 932 to and from UTF-8 (iconv),
// the \U+XXXX escapes of DXF texts, and the display width of a text on a terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelsim {

bool IsUtf8(std::string_view text);

// A conversion through iconv, opened once for the many texts it converts.
class Conversion {
  public:
    Conversion(const char* to, const char* from);
    ~Conversion();
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;
    bool ok() const;
    // The whole input converted, or nullopt at the first byte it cannot convert.
    std::optional<std::string> Convert(std::string_view in);

  private:
    void* cd_;
};

// nullopt when the bytes are not code page 932 (or a character has no UTF-8 form).
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);

// Code page 932 bytes; characters it cannot hold become \U+XXXX escapes.
std::string Utf8ToDxfCp932(std::string_view utf8);

// Resolves \U+XXXX escapes into UTF-8.
std::string ResolveDxfEscapes(std::string_view text);

// Columns a terminal gives the text: East Asian wide and full-width characters take two.
std::size_t DisplayWidth(std::string_view utf8);

}  // namespace zelsim

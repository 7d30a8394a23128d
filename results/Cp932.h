// Code page 932 (Shift-JIS as the Japanese system writes it) at the file boundary. The
// code's own text is UTF-8; files are converted with iconv on their way out and in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// One conversion descriptor, UTF-8 to code page 932, reused for every piece of a file.
class Cp932Encoder {
  public:
    Cp932Encoder();
    ~Cp932Encoder();
    Cp932Encoder(const Cp932Encoder&) = delete;
    Cp932Encoder& operator=(const Cp932Encoder&) = delete;

    // False when the system has no converter for the code page.
    bool ok() const;

    // Appends the converted text to `out`. On a character the code page cannot hold (or
    // malformed UTF-8) returns false, leaves `out` as it was and, when asked, gives the
    // byte offset of that character in `utf8`.
    bool Append(std::string_view utf8, std::string& out, std::size_t* badOffset = nullptr);

    // Whether the whole text converts.
    bool CanEncode(std::string_view utf8);

  private:
    void* cd_;  // iconv_t
};

// The UTF-8 text of code-page-932 bytes; nullopt when they are not valid in the code page
// or no converter exists.
std::optional<std::string> DecodeCp932(std::string_view bytes);

// The character of UTF-8 text that starts at `offset` (one code point), for messages.
std::string CharacterAt(std::string_view utf8, std::size_t offset);

}  // namespace pelmora

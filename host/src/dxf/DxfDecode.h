// The texts of a drawing file as UTF-8. Drawings of release 2007 and later ($ACADVER AC1021
// on) hold UTF-8; earlier ones hold their code page ($DWGCODEPAGE: ANSI_932, ANSI_1252 and
// the like), converted with iconv; a drawing that names none is taken as UTF-8 where its
// bytes are, else as code page 932. \U+XXXX escapes are resolved in every release.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dxf/TextCodec.h"

namespace zelsim {

class DxfDecoder {
  public:
    explicit DxfDecoder(const std::string& drawingName) : drawingName_(drawingName) {}

    // The header's $ACADVER and $DWGCODEPAGE, the latter with its line. Either may change
    // how texts decode: texts decoded before are to be decoded again.
    void Version(std::string_view acadver);
    void CodePage(std::string_view name, int line);

    // Throws HostError naming the drawing and the line of its $DWGCODEPAGE when the texts
    // are in a code page that cannot be converted.
    std::string Decode(std::string_view raw);

  private:
    const std::string& drawingName_;
    bool utf8Release_ = false;
    std::string codePage_;  // as the drawing names it; empty: none
    int codePageLine_ = 0;
    const char* iconvName_ = nullptr;  // of codePage_, nullptr when unknown
    std::unique_ptr<Conversion> conversion_;
};

}  // namespace zelsim

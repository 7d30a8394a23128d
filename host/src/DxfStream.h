// A DXF text read piece by piece and checked as it comes, as the stream the DXF library
// reads: the library gets only text the checks have passed, up to the start of the entity
// still coming in (its counts are checked only once the entity is whole). So reading holds
// a piece and one entity of the text, never the whole file.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <streambuf>
#include <string>

#include "DxfCheck.h"

namespace zelsim {

class CheckedDxfStream final : public std::streambuf {
  public:
    // Fills the buffer with up to size bytes of the text; 0 at its end.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

    CheckedDxfStream(Source source, DxfChecker& checker, std::size_t piece = kDxfPiece);

    // Checks the whole text without handing anything on (throws at the first fault).
    void CheckAll();
    // After the library has read the stream: throws the fault found while it read, if any.
    // A fault ends the stream for the library where the checked text ends.
    void ThrowFault() const;

  protected:
    int_type underflow() override;
    // The library seeks to the start before it reads; nothing else is supported.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

  private:
    // Reads a piece and checks the groups it completes. False once nothing more will come.
    bool More();
    void Scan();
    void Drop(std::size_t bytes);

    Source source_;
    DxfChecker& checker_;
    std::size_t piece_;
    std::string buffer_;       // the text from the first byte not yet taken on
    std::size_t scanned_ = 0;  // in buffer_: the first line not checked yet
    std::size_t safe_ = 0;     // in buffer_: the end of what may be handed on
    std::size_t taken_ = 0;    // bytes before buffer_ (handed on or dropped)
    int lines_ = 0;            // lines checked
    bool sourceEnded_ = false;
    bool done_ = false;  // the EOF group was checked, or a fault found
    std::exception_ptr fault_;
};

}  // namespace zelsim

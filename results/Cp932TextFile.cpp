/*
 * Gathers lines as UTF-8, converts them a piece at a time and passes the bytes to the replacing
 * file. Open comes first, then the lines, then Commit, which flushes the last short piece. The
 * first failure, in conversion or in the file, stops all later work.
 */
#include "results/Cp932TextFile.h"

namespace pelmora {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

Cp932TextFile::Cp932TextFile(std::string path) : path_(path), file_(std::move(path)) {
    pending_.reserve(kPiece + 1024);
}

const std::optional<FileFailure>& Cp932TextFile::failure() const {
    return encodeFailure_ ? encodeFailure_ : file_.failure();
}

bool Cp932TextFile::Open() {
    if (!encoder_.ok()) {
        encodeFailure_ = FileFailure{FileFailure::Step::Encode, path_, 0, "CP932"};
        return false;
    }
    return file_.Open();
}

void Cp932TextFile::Line(std::string_view text) {
    if (failure()) return;
    pending_.append(text);
    pending_.append("\r\n");
    if (pending_.size() >= kPiece) Flush();
}

void Cp932TextFile::Flush() {
    if (failure() || pending_.empty()) return;
    encoded_.clear();
    std::size_t bad = 0;
    if (!encoder_.Append(pending_, encoded_, &bad)) {
        encodeFailure_ =
            FileFailure{FileFailure::Step::Encode, path_, 0, CharacterAt(pending_, bad)};
        return;
    }
    pending_.clear();
    // The result can be ignored, since the file keeps its own failure and failure() looks there
    // too.
    file_.Write(encoded_);
}

bool Cp932TextFile::Commit() {
    Flush();
    if (failure()) return false;
    return file_.Commit();
}

}  // namespace pelmora

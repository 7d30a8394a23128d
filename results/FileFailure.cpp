// The words of a failed file operation, the same on every platform: the step that failed
// and the reason for the C library's error number.
#include <cerrno>
#include <string>

#include "results/ReplacingFile.h"

namespace pelmora {
namespace {

struct Reason {
    int error;
    const char* text;
};

const Reason kReasons[] = {
    {ENOSPC, "ディスクの空き容量が足りません"},
#ifdef EDQUOT  // no disk quotas on some systems
    {EDQUOT, "ディスクの使用量の上限を超えます"},
#endif
    {EFBIG, "ファイルが大きすぎます"},
    {EACCES, "アクセスが拒否されました"},
    {EPERM, "アクセスが拒否されました"},
    {EROFS, "読み取り専用の場所です"},
    {ENOENT, "フォルダがありません"},
    {ENOTDIR, "フォルダがありません"},
    {EISDIR, "同名のフォルダがあります"},
    {ENAMETOOLONG, "ファイル名が長すぎます"},
    {EIO, "入出力エラーが起きました"},
    {ETXTBSY, "ファイルが使用中です"},
    {EBUSY, "ファイルが使用中です"},
    {ENXIO, "書き込み先が受け取れる状態にありません"},
};

const char* StepText(FileFailure::Step step) {
    switch (step) {
        case FileFailure::Step::Create:
            return "ファイルを作成できませんでした";
        case FileFailure::Step::Write:
            return "ファイルに書き込めませんでした";
        case FileFailure::Step::Replace:
            return "ファイルを保存できませんでした";
        case FileFailure::Step::Encode:
            return "ファイルに書けない文字があります";
    }
    return "";
}

}  // namespace

std::string FileErrorReason(int error) {
    for (const Reason& r : kReasons)
        if (r.error == error) return r.text;
    return "エラー番号 " + std::to_string(error);
}

std::string FailureMessage(const FileFailure& f) {
    const std::string why =
        f.step == FileFailure::Step::Encode ? "「" + f.detail + "」" : FileErrorReason(f.error);
    return std::string(StepText(f.step)) + "\r\n" + f.path + "\r\n" + why;
}

}  // namespace pelmora

// The SIMA export of a table of 10^5 points (reading the cells, building the records,
// converting to code page 932, writing through a replacing file) against the limit: the
// same text converted with one iconv call and written as the replacing file writes, with one
// write into a new file, its sync, the rename over the target and the folder's sync. Both
// report bytes per second of the file; the goal is at least 0.9 of the limit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "command/NumberText.h"
#include "results/Cp932TextFile.h"
#include "results/SimaWriter.h"

namespace {

constexpr int kPoints = 100000;

struct Table {
    std::vector<std::string> names, xs, ys;
    std::vector<pelmora::SimaRow> rows;
};

// Cells as the results table holds them: every tenth name in double-byte characters.
const Table& Cells() {
    static const Table table = [] {
        Table t;
        for (int i = 0; i < kPoints; ++i) {
            t.names.push_back((i % 10 == 0 ? "測点" : "P") + std::to_string(i + 1));
            t.xs.push_back(pelmora::FormatFixed(-12345.678901 + i * 0.37, 6));
            t.ys.push_back(pelmora::FormatFixed(54321.123456 - i * 0.29, 6));
        }
        for (int i = 0; i < kPoints; ++i)
            t.rows.push_back({t.names[i], t.xs[i], t.ys[i]});
        return t;
    }();
    return table;
}

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sima-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

bool Export(const std::string& path) {
    pelmora::SimaTable table;
    pelmora::Cp932Encoder encoder;
    if (pelmora::PrepareSimaRows(Cells().rows, table, encoder)) return false;
    pelmora::Cp932TextFile file(path);
    if (!file.Open()) return false;
    pelmora::WriteSima(file, table.points);
    return file.Commit();
}

// The file's UTF-8 text with its line ends, built once.
const std::string& Utf8Text() {
    static const std::string text = [] {
        pelmora::SimaTable table;
        pelmora::Cp932Encoder encoder;
        pelmora::PrepareSimaRows(Cells().rows, table, encoder);
        struct Collect : pelmora::LineSink {
            std::string text;
            void Line(std::string_view l) override { (text += l) += "\r\n"; }
        } sink;
        pelmora::WriteSima(sink, table.points);
        return sink.text;
    }();
    return text;
}

bool Limit(const std::string& path, std::string& out) {
    const std::string& text = Utf8Text();
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.resize(text.size());
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const bool converted = iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    // Written as the export writes a file, and no more: a new file beside the target, its
    // data synced, renamed over the target, the folder synced.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = ::write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
    const bool synced = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !converted || !written || !synced) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) return false;
    const int folder = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool folderSynced = ::fsync(folder) == 0 || errno == EINVAL;
    return ::close(folder) == 0 && folderSynced;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_SimaExport(benchmark::State& state) {
    const std::string path = Folder() + "/export.sim";
    for (auto _ : state)
        if (!Export(path)) state.SkipWithError("the export failed");
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_SimaExport)->Name("SimaExport/export")->Unit(benchmark::kMillisecond);

void BM_SimaLimit(benchmark::State& state) {
    const std::string path = Folder() + "/limit.sim";
    std::string out;
    Utf8Text();
    for (auto _ : state)
        if (!Limit(path, out)) state.SkipWithError("the conversion failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_SimaLimit)->Name("SimaExport/limit")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Only worth comparing when both write the same bytes.
    std::string limitBytes;
    if (!Export(Folder() + "/export.sim") || !Limit(Folder() + "/limit.sim", limitBytes) ||
        ReadFile(Folder() + "/export.sim") != limitBytes) {
        std::fprintf(stderr, "check failed: the export and the limit differ\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(Folder());
    return 0;
}

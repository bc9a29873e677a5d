// Speed of the runtime's ZIP extraction against two floors that read the archive through the same
// I/O layer: inflating every entry without writing it, and inflating and writing each entry
// plainly (no checks, no temporary files).
//   extract_bench make <archive>          writes the mixed archive (24 files, about 50 MB packed)
//   extract_bench make-small <archive>    writes the many-small-entries archive (1000 files of a few KB)
//   extract_bench run <archive> <folder> <rounds>
//                                         times the three ways <rounds> times each, in a rotating
//                                         order after one untimed warm-up read, extracting into
//                                         fresh folders below <folder>; prints the medians
// Output of "run": one line "bytes=<uncompressed> entries=<n> extract=<s> plain=<s> inflate=<s>".
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "runtime/ArchiveFile.h"
#include "runtime/ZipExtraction.h"
#include "unzip.h"
#include "zip.h"

namespace {

// Asks for the counter frequency on every call; only differences of two calls are used.
double Seconds() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Text-like data that deflates to about a third, and random bytes that do not deflate at all.
std::string CompressibleData(std::size_t size, std::uint32_t seed) {
    // Twelve fragments; their repetition is what makes the text deflate.
    static const char* const words[] = {"generator ", "gas ", "test ", "voltage ", "frequency ", "0.125 ",
                                        "load ", "\r\n", "speed ", "1500 ", "sensor ", "alarm "};
    std::string data;
    data.reserve(size);
    while (data.size() < size) {
        // One linear congruential step; its top byte picks the fragment, since the top bits of
        // such a generator vary more than the low ones.
        seed = seed * 1664525u + 1013904223u;
        data += words[(seed >> 24) % 12];
    }
    // The last fragment may overrun the size; this trims it back.
    data.resize(size);
    return data;
}

std::string RandomData(std::size_t size, std::uint32_t seed) {
    std::string data(size, '\0');
    for (char& c : data) {
        // Xorshift with shifts 13, 17, 5; the seeds passed in are all non-zero, so the output
        // never sticks at zero.
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        c = static_cast<char>(seed >> 7);
    }
    return data;
}

struct BenchEntry {
    std::string name;
    std::string data;
};

// Builds each entry only when it is written, so at most one entry's data is held at a time.
// Returns 0 on success and 1 on any failure, which main returns as the exit code.
int WriteArchive(const char* path, int count, const std::function<BenchEntry(int)>& entry) {
    zipFile zip = zipOpen(path, APPEND_STATUS_CREATE);
    if (!zip) return 1;
    for (int i = 0; i < count; ++i) {
        const BenchEntry e = entry(i);
        if (zipOpenNewFileInZip(zip, e.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            zipClose(zip, nullptr);
            return 1;
        }
    }
    return zipClose(zip, nullptr) == ZIP_OK ? 0 : 1;
}

int MakeMixedArchive(const char* path) {
    return WriteArchive(path, 24, [](int i) {
        const bool random = i % 2 == 1;
        // Example: entry 1 is random with size 2 MiB + 4099 = 2,101,251, written as 3,362,001
        // bytes; entry 0 is text with size 1 MiB, written as 3 MiB.
        const std::size_t size = (i % 3 + 1) * 1024 * 1024 + static_cast<std::size_t>(i) * 4099;
        return BenchEntry{"payload/file" + std::to_string(i) + (random ? ".bin" : ".txt"),
                          random ? RandomData(size * 8 / 5, 0x9E3779B9u + i) : CompressibleData(size * 3, i + 1)};
    });
}

// Ten folders of a hundred files of 1 to 8 KB: the per-entry cost shows here.
int MakeSmallArchive(const char* path) {
    return WriteArchive(path, 1000, [](int i) {
        // Sizes run from 1024 to 8191 bytes; entry 1 gets 1024 + 7919 % 7168 = 1775.
        const std::size_t size = 1024 + static_cast<std::size_t>(i * 7919) % (7 * 1024);
        // Folder set0 to set9 by hundreds; every fourth entry is random.
        return BenchEntry{"data/set" + std::to_string(i / 100) + "/item" + std::to_string(i) + ".dat",
                          i % 4 == 3 ? RandomData(size, 0x2545F491u + i) : CompressibleData(size, i + 7)};
    });
}

// The archive as minizip reads it in ExtractZip, through the same I/O layer.
struct OpenedArchive {
    // The members are built in declaration order, so file exists before its Functions() are taken
    // and the table exists before the open.
    explicit OpenedArchive(const std::wstring& path) : file(path), functions(file.Functions()) {
        zip = unzOpen2_64("", &functions);
    }
    ~OpenedArchive() {
        // zip stays null when the open fails, and only a real handle is closed.
        if (zip) unzClose(zip);
    }
    runtime::ArchiveFile file;
    zlib_filefunc64_def functions;
    unzFile zip = nullptr;
};

std::wstring Widen(const std::string& text) {
    // Sized to the byte count, which is at least the number of wide characters; then cut to the
    // count the conversion returns, giving empty on failure.
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

// Inflates every entry and hands each piece to the sink; nothing else.
bool InflateEach(const std::wstring& archive, std::uint64_t& bytes,
                 const std::function<bool(const std::string& name, bool start, const char* data, unsigned size)>& sink) {
    OpenedArchive opened(archive);
    unzFile zip = opened.zip;
    if (!zip) return false;
    std::vector<char> buffer(256 * 1024);
    bytes = 0;
    bool ok = true;
    // Stops at the first failure or when there is no next entry.
    for (int status = unzGoToFirstFile(zip); ok && status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[1024];
        unz_file_info64 info;
        ok = unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK &&
             unzOpenCurrentFile(zip) == UNZ_OK && sink(name, true, nullptr, 0);
        int got = 0;
        // A positive result is bytes read, 0 is the entry's end and a negative one is an error;
        // the loop leaves on either of the last two.
        while (ok && (got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
            bytes += static_cast<std::uint64_t>(got);
            ok = sink(name, false, buffer.data(), static_cast<unsigned>(got));
        }
        // Requires got to be 0, so a read error fails the whole pass.
        ok = ok && got == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    }
    // A last start call with no name tells the sink the entries are over; InflateAndWrite closes
    // its final file on it.
    return ok && sink("", true, nullptr, 0);
}

bool InflateOnly(const std::wstring& archive, const std::wstring&, std::uint64_t& bytes) {
    // The no-writing floor: every piece is accepted and dropped, and the folder is ignored.
    return InflateEach(archive, bytes, [](const std::string&, bool, const char*, unsigned) { return true; });
}

// The plain way: one CreateFile, the writes and one CloseHandle per entry, folders made as they come.
bool InflateAndWrite(const std::wstring& archive, const std::wstring& folder, std::uint64_t& bytes) {
    // Shared with the sink across calls: opened at an entry's start, written by its pieces, closed
    // at the next start.
    HANDLE file = INVALID_HANDLE_VALUE;
    std::wstring lastFolder;
    const bool ok = InflateEach(archive, bytes, [&](const std::string& name, bool start, const char* data, unsigned size) {
        if (!start) {
            DWORD written = 0;
            return WriteFile(file, data, size, &written, nullptr) && written == size;
        }
        // Every start call closes the previous entry's file first, the final one included.
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
        if (name.empty()) return true;
        std::wstring path = folder + L"\\" + Widen(name);
        std::replace(path.begin(), path.end(), L'/', L'\\');
        // Always finds a backslash, because the path begins with the folder and a backslash.
        const std::wstring parent = path.substr(0, path.rfind(L'\\'));
        // Entries come folder by folder, so the small archive makes its folders about ten times,
        // not a thousand.
        if (parent != lastFolder) {
            for (std::size_t cut = folder.size() + 1; cut != std::wstring::npos; cut = parent.find(L'\\', cut + 1)) {
                CreateDirectoryW(parent.substr(0, cut).c_str(), nullptr);
            }
            // Failures on folders that already exist are ignored.
            CreateDirectoryW(parent.c_str(), nullptr);
            lastFolder = parent;
        }
        // CREATE_ALWAYS truncates anything already there; no sharing is allowed while it is
        // written.
        file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    // Closes the file left open when the pass stopped on a failure.
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return ok;
}

bool RunExtractZip(const std::wstring& archive, const std::wstring& folder, std::uint64_t&) {
    char ansiArchive[MAX_PATH * 2], ansiFolder[MAX_PATH * 2];
    // Converted to the ANSI code page into fixed buffers, because ExtractZip takes narrow paths.
    // The byte count is not filled in.
    WideCharToMultiByte(CP_ACP, 0, archive.c_str(), -1, ansiArchive, sizeof ansiArchive, nullptr, nullptr);
    WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, ansiFolder, sizeof ansiFolder, nullptr, nullptr);
    // Success only when ExtractZip reports kExtractDone.
    return runtime::ExtractZip(runtime::ZipComponent{}, ansiArchive, ansiFolder) == runtime::kExtractDone;
}

// Depth first: files and sub-folders are removed before the folder itself. Errors are ignored.
void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

std::uint64_t CountEntries(const std::wstring& archive) {
    OpenedArchive opened(archive);
    unz_global_info64 global{};
    if (opened.zip) unzGetGlobalInfo64(opened.zip, &global);
    // Zero when the archive cannot be opened, because global starts zeroed.
    return global.number_entry;
}

int Run(const char* archiveArgument, const char* folderArgument, int rounds) {
    using Way = bool (*)(const std::wstring&, const std::wstring&, std::uint64_t&);
    struct Measured {
        const char* name;
        Way way;
        std::vector<double> seconds;
    };
    std::vector<Measured> ways = {{"extract", &RunExtractZip, {}}, {"plain", &InflateAndWrite, {}},
                                  {"inflate", &InflateOnly, {}}};
    const std::wstring archive = Widen(archiveArgument);
    const std::wstring folder = Widen(folderArgument);
    std::uint64_t bytes = 0;
    // The untimed warm-up read: it checks that the archive opens and inflates, and it supplies the
    // byte count printed at the end.
    if (!InflateOnly(archive, folder, bytes)) {
        std::fprintf(stderr, "the archive cannot be read\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < ways.size(); ++k) {
            // Rotates the order: round 0 runs extract, plain, inflate; round 1 runs plain,
            // inflate, extract; round 2 runs inflate, extract, plain. No way is always first.
            Measured& m = ways[(k + static_cast<std::size_t>(round)) % ways.size()];
            // A fresh folder per way and round, for example plain1.
            const std::wstring target = folder + L"\\" + Widen(m.name) + std::to_wstring(round);
            CreateDirectoryW(target.c_str(), nullptr);
            std::uint64_t ignored = 0;
            // Only the way itself is timed; making and removing the folder fall outside.
            const double start = Seconds();
            const bool ok = m.way(archive, target, ignored);
            m.seconds.push_back(Seconds() - start);
            // Removed before the result is checked, so a failed way leaves nothing behind.
            RemoveTree(target);
            if (!ok) {
                std::fprintf(stderr, "%s failed\n", m.name);
                return 1;
            }
        }
    }
    std::printf("bytes=%llu entries=%llu", static_cast<unsigned long long>(bytes),
                static_cast<unsigned long long>(CountEntries(archive)));
    // Printed in the order of ways, not the order they ran.
    for (const Measured& m : ways) std::printf(" %s=%.4f", m.name, Median(m.seconds));
    std::printf("\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "make") return MakeMixedArchive(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "make-small") return MakeSmallArchive(argv[2]);
    // Rounds below 1, or not a number, become 1.
    if (argc == 5 && std::string(argv[1]) == "run") return Run(argv[2], argv[3], std::max(1, std::atoi(argv[4])));
    // Exit code 2 marks a usage error, apart from the 1 of a failed make or run.
    std::fprintf(stderr, "usage: extract_bench make|make-small <archive> | run <archive> <folder> <rounds>\n");
    return 2;
}

// Speed of the runtime's ZIP extraction against the inflate limit.
//   extract_bench make <archive>            writes the mixed test archive
//   extract_bench run <archive> <folder>    extracts it into the (empty) folder, then inflates it
//                                           again without writing; prints the figures
// Output of "run": one line "bytes=<uncompressed> extract=<seconds> inflate=<seconds>".
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/ZipExtraction.h"
#include "unzip.h"
#include "zip.h"

namespace {

double Seconds() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Text-like data that deflates to about a third, and random bytes that do not deflate at all.
std::string CompressibleData(std::size_t size, std::uint32_t seed) {
    static const char* const words[] = {"generator ", "gas ", "test ", "voltage ", "frequency ", "0.125 ",
                                        "load ", "\r\n", "speed ", "1500 ", "sensor ", "alarm "};
    std::string data;
    data.reserve(size);
    while (data.size() < size) {
        seed = seed * 1664525u + 1013904223u;
        data += words[(seed >> 24) % 12];
    }
    data.resize(size);
    return data;
}

std::string RandomData(std::size_t size, std::uint32_t seed) {
    std::string data(size, '\0');
    for (char& c : data) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        c = static_cast<char>(seed >> 7);
    }
    return data;
}

int MakeArchive(const char* path) {
    zipFile zip = zipOpen(path, APPEND_STATUS_CREATE);
    if (!zip) return 1;
    // 24 files of mixed sizes, about 50 MB once packed.
    for (int i = 0; i < 24; ++i) {
        const bool random = i % 2 == 1;
        const std::size_t size = (i % 3 + 1) * 1024 * 1024 + static_cast<std::size_t>(i) * 4099;
        const std::string data = random ? RandomData(size * 8 / 5, 0x9E3779B9u + i) : CompressibleData(size * 3, i + 1);
        const std::string name = "payload/file" + std::to_string(i) + (random ? ".bin" : ".txt");
        if (zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            zipClose(zip, nullptr);
            return 1;
        }
    }
    return zipClose(zip, nullptr) == ZIP_OK ? 0 : 1;
}

// Reads and inflates every entry without writing anything: the most extraction could reach.
bool InflateOnly(const char* path, std::uint64_t& bytes) {
    unzFile zip = unzOpen64(path);
    if (!zip) return false;
    std::vector<char> buffer(256 * 1024);
    bytes = 0;
    bool ok = true;
    for (int status = unzGoToFirstFile(zip); ok && status == UNZ_OK; status = unzGoToNextFile(zip)) {
        ok = unzOpenCurrentFile(zip) == UNZ_OK;
        int got = 0;
        while (ok && (got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
            bytes += static_cast<std::uint64_t>(got);
        }
        ok = ok && got == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    }
    unzClose(zip);
    return ok;
}

int Run(const char* archive, const char* folder) {
    const double start = Seconds();
    const int result = runtime::ExtractZip(runtime::ZipComponent{}, archive, folder);
    const double extract = Seconds() - start;
    if (result != runtime::kExtractDone) {
        std::fprintf(stderr, "extraction failed (%d)\n", result);
        return 1;
    }
    std::uint64_t bytes = 0;
    const double inflateStart = Seconds();
    if (!InflateOnly(archive, bytes)) {
        std::fprintf(stderr, "inflate-only read failed\n");
        return 1;
    }
    const double inflate = Seconds() - inflateStart;
    std::printf("bytes=%llu extract=%.4f inflate=%.4f\n", static_cast<unsigned long long>(bytes), extract, inflate);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "make") return MakeArchive(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "run") return Run(argv[2], argv[3]);
    std::fprintf(stderr, "usage: extract_bench make <archive> | run <archive> <folder>\n");
    return 2;
}

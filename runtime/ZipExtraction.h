#pragma once
// Extraction of a ZIP archive file into a folder, entry by entry in archive order, with a
// progress event after each entry.
#include <string>

namespace runtime {

// The progress event: the percent of entries done so far. Returning false stops the extraction;
// a handler with nothing to decide returns true.
using ExtractProgressHandler = bool (*)(int percent);

// A window template's ZIP extraction component: it carries the progress event.
struct ZipComponent {
    ExtractProgressHandler onProgress = nullptr;
};

// Results of ExtractZip.
inline constexpr int kExtractDone = 1;        // every entry written, or stopped by the handler
inline constexpr int kExtractFailed = 0;      // the archive or at least one entry failed
inline constexpr int kExtractNotStarted = -1; // archive missing, or an argument empty

// Extracts the archive into the folder (created with its parents) on the calling thread.
// After entry i of n the event gets trunc(i * 100 / n); an unstopped run ends with one more
// event: 100 when entries were counted, else 0. An empty argument raises no event; a missing
// archive raises 0. An entry whose name leads outside the folder, whose data fails its check or
// that cannot be written fails alone: nothing of it stays on disk, and an existing file of that
// name keeps its content.
int ExtractZip(const ZipComponent& component, const std::string& archive, const std::string& folder);

}  // namespace runtime

#pragma once
// Extraction of a ZIP archive file into a folder, entry by entry in archive order, with a
// progress event after each entry.
#include <string>

#include "runtime/FinalPath.h"
#include "toolkit/base/WinOwners.h"

namespace runtime {

class HeldFile;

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
// archive raises 0. The archive is opened once, with writes denied, and closed before the return.
// An entry fails alone, with nothing of it left on disk and an existing file of that name kept as
// it was, when its name is not valid in its code page, leads outside the folder or through a
// junction or symbolic link below it, names a device, or gives a path too long for the system's
// classic limits; when its data fails its check; or when it cannot be written or put in place.
// A stopped run gives failed when an entry before the stop failed.
int ExtractZip(const ZipComponent& component, const std::string& archive, const std::string& folder);

// What a run found beside its result.
struct ExtractReport {
    // An entry could not be put in place because another program holds the file of its name (a
    // running copy of the application).
    bool entryInUse = false;
    // The file of the entry the run was asked to hold, once it is in place: a plain file of its
    // folder, read back through this handle and found to be the entry's data, open for reading and
    // shared for reading alone, so that no other program can write, rename or delete it while the
    // handle lives. Empty when that entry was not written.
    toolkit::KernelHandle heldEntry;
};

// The same from an archive this program holds (a file it wrote and keeps from others): the
// extraction reads through the hold, so it reads what was written. One that is not held counts as
// missing.
int ExtractZip(const ZipComponent& component, const HeldFile& archive, const std::string& folder,
               ExtractReport& report);

// The same into a folder this program holds: every folder and file of the archive is made relative
// to that folder's handle and to those of the folders below it, never by a name, each checked to be
// a plain folder or file of the folder above before a byte is written; a name in the way that is a
// link, a junction or a mount point fails its entry, nothing written through it. `hold`: the name of
// an entry below the folder (backslashes, case ignored) whose file stays held (heldEntry); empty
// for none.
int ExtractZip(const ZipComponent& component, const HeldFile& archive, const OpenedFolder& folder,
               const std::wstring& hold, ExtractReport& report);

}  // namespace runtime

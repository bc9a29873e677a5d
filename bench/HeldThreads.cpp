// How many threads a fresh process can hold at once: it starts idle threads, with the program's own
// stack reservation, until one cannot be made or a thousand run, then lets them all end. Prints the
// count and, when it stopped early, the error of the thread that could not be made.
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

DWORD WINAPI WaitForTheEnd(void* end) {
    WaitForSingleObject(static_cast<HANDLE>(end), INFINITE);
    return 0;
}

}  // namespace

int main() {
    constexpr int kMostThreads = 1000;
    const HANDLE end = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!end) return 1;
    std::vector<HANDLE> threads;
    DWORD error = ERROR_SUCCESS;
    while (threads.size() < kMostThreads) {
        const HANDLE thread = CreateThread(nullptr, 0, &WaitForTheEnd, end, 0, nullptr);
        if (!thread) {
            error = GetLastError();
            break;
        }
        threads.push_back(thread);
    }
    if (error == ERROR_SUCCESS) {
        std::printf("held threads: %zu (all it tried)\n", threads.size());
    } else {
        std::printf("held threads: %zu (the next failed with error %lu)\n", threads.size(), error);
    }
    SetEvent(end);
    for (const HANDLE thread : threads) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    CloseHandle(end);
    return 0;
}

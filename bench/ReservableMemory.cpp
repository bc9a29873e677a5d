// How much address space a fresh process can still reserve: it reserves the largest block it can
// find, again and again, halving the size it tries, until not even 64 KB is left. Prints the sum,
// the largest block, and the address space the system reports, in MB.
#include <windows.h>

#include <cstdio>
#include <vector>

int main() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const auto lowest = reinterpret_cast<SIZE_T>(info.lpMinimumApplicationAddress);
    const auto highest = reinterpret_cast<SIZE_T>(info.lpMaximumApplicationAddress);
    std::vector<void*> blocks;
    SIZE_T total = 0;
    SIZE_T largest = 0;
    for (SIZE_T size = SIZE_T{1} << (sizeof(void*) == 8 ? 40 : 31); size >= 64 * 1024;) {
        void* const block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
        if (!block) {
            size /= 2;
            continue;
        }
        blocks.push_back(block);
        total += size;
        if (size > largest) largest = size;
    }
    std::printf("reservable: %llu MB in %llu blocks, the largest %llu MB; user address space %llu MB\n",
                static_cast<unsigned long long>(total >> 20), static_cast<unsigned long long>(blocks.size()),
                static_cast<unsigned long long>(largest >> 20), static_cast<unsigned long long>((highest - lowest) >> 20));
    for (void* block : blocks) VirtualFree(block, 0, MEM_RELEASE);
    return 0;
}

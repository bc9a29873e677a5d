// A program without the shared test main that fails on its first start only: FailingOnceProgram
// STATUS [TEXT] prints TEXT (when given) and ends with STATUS the first time, and ends with 0 at
// once on every later start. Started once more, it passes: the rig checks that the wrapper never
// starts such a program again, whether its failure was silent or not.
#include <cstdio>
#include <cstdlib>

#include "FirstStart.h"

int main(int argc, char** argv) {
    if (argc < 2 || !IsFirstStart()) return 0;
    if (argc > 2) {
        std::puts(argv[2]);
        std::fflush(stdout);
    }
    return std::atoi(argv[1]);
}

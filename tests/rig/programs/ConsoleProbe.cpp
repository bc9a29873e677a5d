// A console program that prints one line and ends: the test command starts it to learn whether
// programs of its target really run under Wine here, not only Wine's loader.
#include <cstdio>

int main() {
    std::printf("zrl-console-probe: a %u-bit program ran\n", static_cast<unsigned>(sizeof(void*) * 8));
    return 0;
}

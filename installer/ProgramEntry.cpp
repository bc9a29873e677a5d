// The installer's program entry.
#include <windows.h>

// PLACEHOLDER: the program entry comes here. Until then the program only carries its edition's
// payload, version block and manifest, and exits at once.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }

// Stand-in for the application's uninstaller: the installer only places it and links to it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }

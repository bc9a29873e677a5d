#pragma once
// Everything the installer uses of the runtime layer.
#include "runtime/AnsiPath.h"
#include "runtime/Files.h"
#include "runtime/FolderBrowser.h"
#include "runtime/MessageLoop.h"
#include "runtime/Registry.h"
#include "runtime/Shortcut.h"
#include "runtime/ShellFolders.h"
#include "runtime/Startup.h"
#include "runtime/StartupWindow.h"
#include "runtime/Threads.h"
#include "runtime/ZipExtraction.h"

#pragma once
// What the installer carries and the values it is built with.
//
// Every item is constant data of the program's own image (read-only section), reachable as bytes
// and length. The build makes one set of values and one application archive per edition
// (payload/editions/<version>.cmake); the control libraries and the pictures are common to both.
// Texts are ANSI (GBK) byte strings like every other text of the program.
#include <cstdint>
#include <span>

namespace payload {

using Bytes = std::span<const std::uint8_t>;

struct EditionValues {
    const char* applicationExecutable;  // archive entry, running-application check, shortcut targets
    const char* shortcutName;           // on the desktop and in the Start-menu folder
    const char* windowTitle;            // the start-up window's title
    const char* version;                // file and product version, "a.b.c.d"
    const char* fileDescription;
    const char* comments;
    const char* productName;
    const char* companyName;
    bool dependsOnCommonControls6;  // the manifest's dependency besides requireAdministrator
};

struct Edition {
    EditionValues values;
    Bytes applicationArchive;  // ZIP, its entries in extraction order
};

// The edition this program is built as. Only an edition's own program links it, so a program
// that links several editions (the tests) names them one by one below.
const Edition& ThisEdition();

const Edition& Edition14_5_0_1();
const Edition& Edition14_0_0_4();

// Common to both editions.
Bytes PlotControlLibrary();    // "iPlotLibrary.ocx", a self-registering control library
Bytes AnalogControlLibrary();  // "isAnalogLibrary.ocx", a self-registering control library
Bytes WindowBackground();      // JPEG, 665 x 420
Bytes Banner();                // JPEG, 1440 x 545, shown before the installation
Bytes InstallingBanner();      // JPEG, 1440 x 545, shown while installing

}  // namespace payload

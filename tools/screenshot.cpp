// tw_screenshot WINDOW OUT.png [DATAFILE] [TAB]: opens one window of the program on the offscreen
// platform over a data file (default: a fresh copy of the template) and saves it as a PNG.
#include "ScreenshotWindows.h"

int main(int argc, char** argv) { return tw::tools::screenshotMain(argc, argv); }

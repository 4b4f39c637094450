#include "ScreenshotWindows.h"

namespace tw::tools {

void registerNameBookWindows(std::map<QString, WindowFactory>& w)
{
    (void)w;
}

}

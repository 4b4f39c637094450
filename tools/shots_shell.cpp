#include "ScreenshotWindows.h"

namespace tw::tools {

void registerShellWindows(std::map<QString, WindowFactory>& w)
{
    (void)w;
}

}

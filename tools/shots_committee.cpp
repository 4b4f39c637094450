#include "ScreenshotWindows.h"

namespace tw::tools {

void registerCommitteeWindows(std::map<QString, WindowFactory>& w)
{
    (void)w;
}

}

/*
 * Scans text once, counting consecutive digits against a limit.
 */
#include "modStringFuns.h"

namespace modStringFuns {

bool HasTooManyDigits(QString& text, int limit, bool lettersOnlyReset)
{
    text = text.toUpper();
    int run = 0;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            // Stopping here keeps run above limit for the return; a later letter would zero it.
            if (++run > limit)
                break;
        } else if (!lettersOnlyReset || (c >= u'A' && c <= u'Z')) {
            run = 0;
        }
    }
    return run > limit;
}

}

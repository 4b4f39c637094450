/*
 * Looks a path up by name, first in the environment and then in the generated fallback; a variable
 * set to nothing counts as not set.
 */
#include "BuildPaths.h"

#include <QFile>
#include <stdexcept>
#include <string>

namespace twtest {

const char* buildPathFallback(const char* name);

QString buildPath(const char* name)
{
    const QByteArray env = qgetenv(name);
    if (!env.isEmpty())
        return QFile::decodeName(env);
    if (const char* fallback = buildPathFallback(name))
        return QString::fromUtf8(fallback);
    throw std::invalid_argument(std::string("no build path is named ") + name);
}

QByteArray buildPathBytes(const char* name) { return QFile::encodeName(buildPath(name)); }

}

/*
 * Turns whatever exception is being handled into one record of number, source and description, and
 * raises new errors in that same form. rethrowAppendingSource builds on currentError, so a foreign
 * exception leaves as an AppError too, and each layer that rethrows lengthens the source text into
 * a trail.
 */
#include "AppError.h"

namespace tw {

AppError::AppError(ErrorInfo info) : info_(std::move(info))
{
    // what() hands out a bare char pointer, so the text is kept in a member that lives as long as
    // the exception.
    what_ = info_.description.toStdString();
}

AppError::AppError(long number, const QString& source, const QString& description)
    : AppError(ErrorInfo{number, source, description, {}, 0})
{
}

ErrorInfo currentError()
{
    std::exception_ptr p = std::current_exception();
    if (!p)
        return {};
    try {
        std::rethrow_exception(p);
    } catch (const AppError& e) {
        return e.info();
    } catch (const std::bad_alloc&) {
        return {7, QStringLiteral("Tarnwick"), QStringLiteral("Out of memory"), {}, 0};
    } catch (const std::exception& e) {
        return {err::InvalidProcedureCall, QStringLiteral("Tarnwick"), QString::fromUtf8(e.what()), {}, 0};
    } catch (...) {
        return {err::InvalidProcedureCall, QStringLiteral("Tarnwick"), QStringLiteral("Unexpected error"), {}, 0};
    }
}

void rethrowAppendingSource(const QString& suffix)
{
    ErrorInfo info = currentError();
    info.source += suffix;
    throw AppError(std::move(info));
}

void raiseError(long number, const QString& source, const QString& description)
{
    throw AppError(number, source, description);
}

void raiseObjectNotSet(const QString& source)
{
    throw AppError(err::ObjectNotSet, source, QStringLiteral("Object variable or With block variable not set"));
}

}

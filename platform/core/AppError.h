#pragma once
// The program's error: what VB kept as the "current error" travels as an exception.
#include <QString>
#include <exception>
#include <string>

namespace tw {

struct ErrorInfo {
    long number = 0;
    QString source;
    QString description;
    QString helpFile;
    long helpContext = 0;
};

class AppError : public std::exception {
public:
    explicit AppError(ErrorInfo info);
    AppError(long number, const QString& source, const QString& description);
    const ErrorInfo& info() const { return info_; }
    long number() const { return info_.number; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    ErrorInfo info_;
    std::string what_;
};

// The error being handled. Valid inside a catch block; outside one it is number 0 with empty texts.
ErrorInfo currentError();

// Re-raises the error being handled with `suffix` appended to its source (" [GetData]").
[[noreturn]] void rethrowAppendingSource(const QString& suffix);

// Raises a fresh error.
[[noreturn]] void raiseError(long number, const QString& source, const QString& description);

namespace err {
inline constexpr long InvalidProcedureCall = 5;
inline constexpr long Overflow = 6;
inline constexpr long TypeMismatch = 13;
inline constexpr long ObjectNotSet = 91;
inline constexpr long InvalidUseOfNull = 94;
inline constexpr long FileNotFound = 53;
inline constexpr long PathNotFound = 76;
inline constexpr long NoCurrentRecord = 3021;
inline constexpr long NotUpdatable = 3251;
inline constexpr long ItemNotFound = 3265;
inline constexpr long ObjectClosed = 3704;
inline constexpr long DbGeneric = -2147467259;
inline constexpr long RowNotFound = -2147217864;
}

// Error 91, as VB raised it for a null object.
[[noreturn]] void raiseObjectNotSet(const QString& source);

}

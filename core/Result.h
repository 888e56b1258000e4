#pragma once

// The outcome of an operation that can fail: its value, or the message that
// tells the user why it failed (already in the program's words, ready to
// show), with an optional number for callers that point at what failed (a
// value number, a line). Every fallible operation of the program answers
// with one of these:
//
//     Result<FareTable> readFares(const QString& path)
//     {
//         if (!file.open(...)) return Failure{tr("…を開けません。")};
//         return table;
//     }
//
//     const Result<FareTable> fares = readFares(path);
//     if (!fares) return show(fares.message());
//     use(fares.value());
//
// Result<> (void) is for operations that only succeed or fail.

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>

namespace yorne {

// A failure on its way to a Result of any type.
struct Failure {
    QString message;
    int number = 0; // what failed, where the operation names it (0: nothing)
};

template <class T = void> class [[nodiscard]] Result {
public:
    Result(const T& value) : value_(value) {}
    Result(T&& value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    const T& operator*() const& { return *value_; }
    T& operator*() & { return *value_; }

    // Why it failed; empty when ok().
    const QString& message() const { return failure_.message; }
    int number() const { return failure_.number; }
    const Failure& failure() const { return failure_; }

private:
    std::optional<T> value_;
    Failure failure_;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default; // success
    Result(Failure failure) : ok_(false), failure_(std::move(failure)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const QString& message() const { return failure_.message; }
    int number() const { return failure_.number; }
    const Failure& failure() const { return failure_; }

private:
    bool ok_ = true;
    Failure failure_;
};

// A failure of another operation passed on unchanged (its message and number).
template <class T> Failure failureOf(const Result<T>& result)
{
    return result.failure();
}

} // namespace yorne

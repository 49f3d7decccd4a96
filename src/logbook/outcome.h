/*
 * Carries either a result or an error message back to the caller, who tests it before reading the
 * value.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

// A value, or the one sentence that says why there is none.
template <typename T> class Outcome {
public:
    Outcome(T value)
        : value_(std::move(value))
    {
    }
    static Outcome failure(std::string message)
    {
        Outcome outcome;
        outcome.message_ = std::move(message);
        return outcome;
    }

    explicit operator bool() const { return value_.has_value(); }
    // Only after the test came out true: dereferencing an empty optional is undefined behaviour.
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& message() const { return message_; }

private:
    Outcome() = default;

    std::optional<T> value_;
    std::string message_;
};

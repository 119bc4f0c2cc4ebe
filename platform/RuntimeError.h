#pragma once
// The runtime errors that conversions, files, the settings store and the slider raise.
// They are caught by the start-up trap and at event handler boundaries; none ever
// reaches Qt's event loop.

#include <stdexcept>
#include <string>

class RuntimeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TypeMismatchError : public RuntimeError
{
public:
    TypeMismatchError() : RuntimeError("Type mismatch") {}
};

class OverflowError : public RuntimeError
{
public:
    OverflowError() : RuntimeError("Overflow") {}
};

class DivisionByZeroError : public RuntimeError
{
public:
    DivisionByZeroError() : RuntimeError("Division by zero") {}
};

// A file or the settings store could not be opened, read or written.
class IoError : public RuntimeError
{
public:
    using RuntimeError::RuntimeError;
};

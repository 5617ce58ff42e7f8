#pragma once

#include <string>
#include <string_view>

namespace tf {

// How the device writes numbers: the decimal and group separators of a numeric locale. Read
// from a locale without touching the process's own locale, so nothing else in the program
// changes its number text.
class NumberCulture {
public:
    // The user's numeric locale from the environment (LC_ALL, LC_NUMERIC, LANG); the C locale
    // when none is set or the one named is not installed. Read afresh on every call.
    static NumberCulture Current();
    // The named locale ("de_DE.UTF-8"); the C locale when it is not installed.
    static NumberCulture Named(const std::string& locale);
    // The C locale: a decimal point and no group separator.
    static NumberCulture Invariant() { return NumberCulture(".", ""); }

    NumberCulture(std::string decimalSeparator, std::string groupSeparator);

    // Never empty.
    const std::string& DecimalSeparator() const { return decimal_; }
    // Empty when the locale groups no digits.
    const std::string& GroupSeparator() const { return group_; }

private:
    std::string decimal_;
    std::string group_;
};

}  // namespace tf

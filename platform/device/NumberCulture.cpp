#include "platform/device/NumberCulture.h"

#include <langinfo.h>
#include <locale.h>

#include <utility>

namespace tf {
namespace {

std::string_view Text(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

NumberCulture FromLocale(const char* name) {
    locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return NumberCulture::Invariant();
    }
    const std::string_view decimal = Text(nl_langinfo_l(RADIXCHAR, locale));
    const std::string_view group = Text(nl_langinfo_l(THOUSEP, locale));
    NumberCulture culture{std::string(decimal), std::string(group)};
    freelocale(locale);
    return culture;
}

}  // namespace

NumberCulture::NumberCulture(std::string decimalSeparator, std::string groupSeparator)
    : decimal_(std::move(decimalSeparator)), group_(std::move(groupSeparator)) {
    if (decimal_.empty()) {
        decimal_.push_back('.');
    }
    // A group separator that reads as the decimal one would make every number ambiguous.
    if (group_ == decimal_) {
        group_.clear();
    }
}

NumberCulture NumberCulture::Current() {
    // "" asks for the environment's choice, as the C library's own locale start-up does.
    return FromLocale("");
}

NumberCulture NumberCulture::Named(const std::string& locale) {
    return FromLocale(locale.c_str());
}

}  // namespace tf

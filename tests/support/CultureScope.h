#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace tf::testing {

// Sets LC_ALL for the scope, so number text reads the same whatever locale runs the tests.
class CultureScope {
public:
    explicit CultureScope(const char* locale) {
        if (const char* saved = std::getenv("LC_ALL")) {
            saved_ = saved;
        }
        ::setenv("LC_ALL", locale, 1);
    }
    ~CultureScope() {
        if (saved_) {
            ::setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace tf::testing

/*
 * Turns a class's type information into its bare name by demangling it and cutting off the
 * namespace, and throws when what is left is not a plain identifier.
 */
#include "platform/fields/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace tf {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, so it has to be released with std::free.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string full = status == 0 && demangled ? demangled.get() : type.name();
    constexpr std::string_view prefix = "tf::";
    const std::string name = full.starts_with(prefix) ? full.substr(prefix.size()) : "";
    // "tf::Liquid" leaves "Liquid"; a nested or templated class leaves a ':' or '<' and is
    // refused, as is an empty rest.
    const bool plain = !name.empty() && name.find_first_not_of(
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                            "0123456789_") == std::string::npos;
    if (!plain) {
        throw std::logic_error("class " + full +
                               " has no plain name in the game's namespace; register it by name");
    }
    return name;
}

}  // namespace tf

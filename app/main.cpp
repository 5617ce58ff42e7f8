#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DigProbe.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const tf::CommandLine line = tf::CommandLine::Parse(arguments);
    switch (line.action) {
        case tf::CommandLine::Action::Fail:
            std::fprintf(stderr, "tunnelfall: %s\n\n%s", line.error.c_str(),
                         tf::CommandLine::Usage().c_str());
            return 2;
        case tf::CommandLine::Action::Dig:
            return tf::DigProbe::Main(line.input);
        case tf::CommandLine::Action::Help:
            break;
    }
    std::fputs(tf::CommandLine::Usage().c_str(), stdout);
    return 0;
}

// The argument text the About box takes from its command line: everything
// after the program's name (quoted or not) and the blanks that follow it.
#pragma once

#include <cstddef>

namespace about {

template <typename String> String ArgumentTextOfCommandLine(const String& commandLine) {
    const auto blank = [](auto c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        const std::size_t close = commandLine.find('"', 1);
        i = close == String::npos ? commandLine.size() : close + 1;
    }
    while (i < commandLine.size() && !blank(commandLine[i]))
        ++i;
    while (i < commandLine.size() && blank(commandLine[i]))
        ++i;
    return commandLine.substr(i);
}

} // namespace about

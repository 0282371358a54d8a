// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the man page with its OPTIONS section made from the program's
// table of options, in place of the line of data/bytoman.6.in that says so.
//   manpage IN OUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "desktop/command_line.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: manpage IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(".\\\" The options come from")) {
            page << bytoman::options::manOptions(bytoman::desktop::gameOptions());
            placed = true;
        } else {
            page << line << "\n";
        }
    }
    std::ofstream out(argv[2]);
    out << page.str();
    if (!placed || !in.eof() || !out.flush()) {
        std::cerr << "manpage: cannot make " << argv[2] << " from " << argv[1] << "\n";
        return 1;
    }
    return 0;
}

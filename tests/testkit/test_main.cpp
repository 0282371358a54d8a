// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's start, as the program's: the host's files attached (a test
// that wants others attaches them, and puts the host's back).
#include <gtest/gtest.h>

#include "backends/host_files.h"

int main(int argc, char** argv) {
    bytoman::attachFileSystem(&bytoman::hostFileSystem());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

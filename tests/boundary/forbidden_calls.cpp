// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled as a game file must be: every line marked below must fail, each
// on a poisoned name. One call of each group the game must not make.
#include <unistd.h>

#include <sys/stat.h>

void console() {
    printf("%d", 1);  // forbidden: console
    std::cout << 1;  // forbidden: console
    int n = 0;
    std::cin >> n;  // forbidden: console
}
void rawReadsAndWrites() {
    char bytes[4];
    ::read(0, bytes, sizeof bytes);  // forbidden: raw reads
    ::write(1, "x", 1);  // forbidden: raw writes
}
void files() {
    std::fopen("x", "r");  // forbidden: files
    std::ofstream out("x");  // forbidden: files
    std::filesystem::exists("x");  // forbidden: files
}
void removalAndFolders() {
    std::remove("x");  // forbidden: file removal
    ::unlink("x");  // forbidden: file removal
    ::mkdir("d", 0700);  // forbidden: folders
    ::rmdir("d");  // forbidden: folders
}
void process() {
    std::exit(1);  // forbidden: the process
    std::getenv("HOME");  // forbidden: the environment
    std::system("true");  // forbidden: the process
}
void sleeping() {
    ::usleep(10);  // forbidden: sleeping
    std::this_thread::yield();  // forbidden: sleeping
}
void clock() {  // forbidden: the clock
    std::time(nullptr);  // forbidden: the clock
    std::chrono::steady_clock::now();  // forbidden: the clock
}
void chance() {
    std::rand();  // forbidden: C random numbers
    std::srand(1);  // forbidden: C random numbers
}
void windows() {
    SDL_Init(0);  // forbidden: SDL
}

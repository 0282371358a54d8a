// SPDX-License-Identifier: GPL-3.0-or-later
// Built into every program only under AddressSanitizer: SDL's D-Bus library
// keeps about a kilobyte to the end of the process, which LeakSanitizer
// reports as a leak at every exit of a real window, and speech-dispatcher's
// client keeps a few bytes of GLib's when no daemon answers. Leaks of our
// own are still reported (nothing of ours uses GLib); the suppressed ones
// are not listed at the exit, so that a program says on stderr what it
// says without the sanitizers.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libglib-2.0.so\n"; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

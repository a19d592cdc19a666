// Linked into the executables of sanitizer builds only.
//
// LeakSanitizer reports leaks at exit. The GL stack loads its driver with dlopen and unloads
// it again, and leaks inside an unloaded module can no longer be attributed to it, so the
// suppressions for system libraries would not match. Keeping modules loaded until exit lets
// the report name them.

#include <dlfcn.h>

extern "C" int dlclose(void*) {
    return 0;
}

// Leaks inside system libraries (X11, GL, fontconfig) are not ours to fix.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" QUORVIN_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}

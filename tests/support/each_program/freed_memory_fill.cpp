// Linked into every test program: under AddressSanitizer the first bytes of memory are
// overwritten as it is freed. Qt is built without the sanitizer, so when it reads an object
// already deleted (a child still named in the list it walks as it shows a window's children)
// nothing reports it, and the freed object, left as it stood, reads as alive more often than
// not. Overwritten, it ends the test at its first such use, with the sanitizer's report.
// Options given in ASAN_OPTIONS come on top of these.

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "max_free_fill_size=64";
}

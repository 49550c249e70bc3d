// Linked into every test program. Fontconfig (under Qt) and pxlib 0.6.8 (the independent
// reader the table tests compare with) keep memory for the life of the process; the leak
// checker of sanitized builds is told so here, once, instead of in each test file.
// Without the sanitizers nobody calls this function.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libpx.so\n";
}

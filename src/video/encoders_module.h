#pragma once
#include <string>

// The encoders' module: the FFmpeg libraries and our code on them (the encoded formats, the
// reading of films), loaded the first time one of its entries is asked for. FFmpeg and the
// hundred libraries it needs take several times longer to load than the rest of the program:
// a conversion to our own AVI without a film does without them.

// The module's extern "C" entry `name`, which stays loaded until the program ends; null when
// the module or the entry cannot be found (encodersModuleFailure says why).
void* encodersModuleEntry(const char* name);
// Why the module could not be loaded; empty once it was.
std::string encodersModuleFailure();

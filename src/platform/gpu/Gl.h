#pragma once

// The one place the GLES headers come in; the library is linked directly, so no loader is needed.
#include <GLES3/gl3.h>

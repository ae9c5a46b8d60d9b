#pragma once
// The one place that includes OpenGL ES 3.0: the desktop links Mesa's GLESv2, the web build gets
// the same entry points from WebGL2, so no loader is needed on either.
#include <GLES3/gl3.h>

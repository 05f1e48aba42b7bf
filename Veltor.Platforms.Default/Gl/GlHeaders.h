#pragma once

// GL types, enums and function pointer types for the platform layer. The
// prototypes are left out on purpose: nothing links against a GL library,
// every call goes through the table of GlEntryPoints.

#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

// Desktop GL and extension values that the ES 3 header lacks.
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_DEPTH_COMPONENT
#define GL_DEPTH_COMPONENT 0x1902
#endif

// Desktop-only entry points (OpenGL 3.x core).
typedef void(GL_APIENTRYP PFNGLGETTEXIMAGEPROC)(GLenum target, GLint level, GLenum format, GLenum type, void* pixels);
typedef void(GL_APIENTRYP PFNGLBINDFRAGDATALOCATIONPROC)(GLuint program, GLuint color, const GLchar* name);

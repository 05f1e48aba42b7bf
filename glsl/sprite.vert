{GLSL_HEADER}
// The sprite batch's vertex stage: pixels of the pass to clip space.

uniform vec3 Scroll;
uniform vec3 p1;
uniform vec3 p2;

in vec3 aVertexPosition;
in vec4 aVertexTexCoord;
in uint aVertexAttributes;
in vec4 aVertexTint;

out vec4 vTexCoord;
flat out uint vAttributes;
out vec4 vTint;

void main()
{
    gl_Position = vec4((aVertexPosition - Scroll) * p1 + p2, 1.0);
    vTexCoord = aVertexTexCoord;
    vAttributes = aVertexAttributes;
    vTint = aVertexTint;
}

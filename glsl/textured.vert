{GLSL_HEADER}
// Textured quads with two parameters per vertex, in clip space.

in vec3 aVertexPosition;
in vec4 aVertexTexCoord;
in vec2 aVertexTexParams;

out vec4 vTexCoord;
out vec2 vTexParams;

void main()
{
    gl_Position = vec4(aVertexPosition, 1.0);
    vTexCoord = aVertexTexCoord;
    vTexParams = aVertexTexParams;
}

{GLSL_HEADER}
// The texture, its alpha scaled by the first parameter.

uniform sampler2D Texture0;

in vec4 vTexCoord;
in vec2 vTexParams;

out vec4 fragColor;

void main()
{
    fragColor = texture(Texture0, vTexCoord.st) * vTexParams.x;
}

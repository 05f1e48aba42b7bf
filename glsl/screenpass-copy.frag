{GLSL_HEADER}
// Copies the source texture unchanged.

uniform sampler2D Texture0;

in vec2 vTexCoord;

out vec4 fragColor;

void main()
{
    fragColor = texture(Texture0, vTexCoord);
}

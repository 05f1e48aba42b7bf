{GLSL_HEADER}
// Multiplies the world view by a constant colour.

uniform sampler2D Texture0;
uniform vec3 Tint;

in vec2 vTexCoord;

out vec4 fragColor;

void main()
{
    vec4 c = texture(Texture0, vTexCoord);
    fragColor = vec4(c.rgb * Tint, c.a);
}

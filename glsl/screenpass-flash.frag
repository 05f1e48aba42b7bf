{GLSL_HEADER}
// Blends the world view towards the flash colour by Blend.

uniform sampler2D Texture0;
uniform float Blend;
uniform vec3 FlashColour;

in vec2 vTexCoord;

out vec4 fragColor;

void main()
{
    vec4 c = texture(Texture0, vTexCoord);
    fragColor = vec4(mix(c.rgb, FlashColour, clamp(Blend, 0.0, 1.0)), c.a);
}

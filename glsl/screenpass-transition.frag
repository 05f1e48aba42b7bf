{GLSL_HEADER}
// Darkens the world view by a value blended from From (Blend 1) to To
// (Blend 0): 1 is black, 0 leaves the view as it is.

uniform sampler2D Texture0;
uniform float From;
uniform float To;
uniform float Blend;

in vec2 vTexCoord;

out vec4 fragColor;

void main()
{
    vec4 c = texture(Texture0, vTexCoord);
    float darkness = clamp(mix(To, From, clamp(Blend, 0.0, 1.0)), 0.0, 1.0);
    fragColor = vec4(c.rgb * (1.0 - darkness), c.a);
}

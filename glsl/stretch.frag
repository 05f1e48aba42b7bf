{GLSL_HEADER}
// The buffer stretches' fragment stage: one full-colour sheet in slot 0,
// with what the sprite program computes for such a quad (opaque under the
// blit flag, which both stretches of a frame set; else times the tint). A stretch covers the whole window, twice
// a frame, and needs one texture read; the sprite program, made for the
// world's quads, runs its secondary image, palette and mode steps for
// every pixel on a software renderer.

uniform sampler2D Texture0;
uniform bool EnableBlit;

in vec4 vTexCoord;
in vec4 vTint;

out vec4 fragColor;

void main()
{
    vec4 texel = texture(Texture0, vTexCoord.st);
    if (EnableBlit)
        fragColor = vec4(texel.rgb, 1.0);
    else
        fragColor = vec4(texel.rgb * vTint.rgb, texel.a) * abs(vTint.a);
}

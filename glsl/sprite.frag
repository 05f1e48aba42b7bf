{GLSL_HEADER}
// The sprite batch's fragment stage. The attribute word says what a quad is:
// bits 0-2 the channel code (0 an untextured colour held in the texture
// coordinates, 2 a full-colour sprite, 2c + 1 channel c of an indexed
// sheet), bit 3 a secondary image (its channel in bits 4-5, its slot in
// bits 9-11: a depth offset per pixel), bits 6-8 the primary texture slot
// and bits 16-31 the palette row. Colours are premultiplied by alpha
// throughout. Every uniform takes part in the output: the device refuses
// values for uniforms the compiler dropped.

uniform sampler2D Texture0;
// ONE_SHEET: every quad of the draw uses slot 0. A software renderer reads
// each texture the shader names for every pixel, taken branch or not; the
// one-sheet program names one.
#ifndef ONE_SHEET
uniform sampler2D Texture1;
uniform sampler2D Texture2;
uniform sampler2D Texture3;
uniform sampler2D Texture4;
uniform sampler2D Texture5;
uniform sampler2D Texture6;
uniform sampler2D Texture7;
#endif
uniform sampler2D Palette;
uniform float PaletteRows;
uniform float DepthTextureScale;
uniform bool EnableBlit;
uniform bool EnableMode;
uniform vec2 ModeValues;

in vec4 vTexCoord;
flat in uint vAttributes;
in vec4 vTint;

out vec4 fragColor;

vec4 SampleSlot(uint slot, vec2 uv)
{
#ifdef ONE_SHEET
    return texture(Texture0, uv);
#else
    if (slot == 0u) return texture(Texture0, uv);
    if (slot == 1u) return texture(Texture1, uv);
    if (slot == 2u) return texture(Texture2, uv);
    if (slot == 3u) return texture(Texture3, uv);
    if (slot == 4u) return texture(Texture4, uv);
    if (slot == 5u) return texture(Texture5, uv);
    if (slot == 6u) return texture(Texture6, uv);
    return texture(Texture7, uv);
#endif
}

float Channel(vec4 texel, uint channel)
{
    if (channel == 0u) return texel.r;
    if (channel == 1u) return texel.g;
    if (channel == 2u) return texel.b;
    return texel.a;
}

void main()
{
    float depth = gl_FragCoord.z;
    if ((vAttributes & 8u) != 0u)
    {
        vec4 secondary = SampleSlot((vAttributes >> 9) & 7u, vTexCoord.pq);
        depth -= Channel(secondary, (vAttributes >> 4) & 3u) * DepthTextureScale;
    }
    gl_FragDepth = clamp(depth, 0.0, 1.0);

    uint code = vAttributes & 7u;
    vec4 colour;
    if (code == 0u)
    {
        colour = vTexCoord;
    }
    else
    {
        vec4 texel = SampleSlot((vAttributes >> 6) & 7u, vTexCoord.st);
        if (code == 2u)
        {
            colour = texel;
        }
        else
        {
            float index = Channel(texel, (code - 1u) / 2u);
            float row = float(vAttributes >> 16);
            colour = texture(Palette, vec2((index * 255.0 + 0.5) / 256.0, (row + 0.5) / max(PaletteRows, 1.0)));
        }
        if (EnableBlit)
        {
            fragColor = vec4(colour.rgb, 1.0);
            return;
        }
        colour = vec4(colour.rgb * vTint.rgb, colour.a) * abs(vTint.a);
    }

    // The world's render mode scales the colour and adds a constant, both
    // in premultiplied terms.
    if (EnableMode)
        colour.rgb = clamp(colour.rgb * ModeValues.x + ModeValues.y * colour.a, 0.0, 1.0);
    fragColor = colour;
}

{GLSL_HEADER}
// The voxel model's fragment stage: the voxel's palette colour, lit by the
// ambient colour plus the diffuse colour times the cosine between the
// voxel's normal (a row of the palette texture, each component mapped from
// [0, 1] to [-1, 1]) and the light. Index 0 is empty space. Colours are
// premultiplied by alpha.

uniform sampler2D Texture0;
uniform sampler2D Palette;
uniform float PaletteRows;
uniform float PaletteRow;
uniform float NormalsRow;
uniform vec3 Light;
uniform vec3 AmbientColour;
uniform vec3 DiffuseColour;

in vec4 vTexCoord;
flat in vec2 vChannels;

out vec4 fragColor;

float ModelChannel(vec4 texel, float channel)
{
    if (channel < 0.5) return texel.r;
    if (channel < 1.5) return texel.g;
    if (channel < 2.5) return texel.b;
    return texel.a;
}

vec4 PaletteColour(float index, float row)
{
    return texture(Palette, vec2((index * 255.0 + 0.5) / 256.0, (row + 0.5) / max(PaletteRows, 1.0)));
}

void main()
{
    float index = ModelChannel(texture(Texture0, vTexCoord.st), vChannels.x);
    if (index * 255.0 < 0.5)
        discard;
    vec4 colour = PaletteColour(index, PaletteRow);
    vec3 normal = PaletteColour(ModelChannel(texture(Texture0, vTexCoord.pq), vChannels.y), NormalsRow).rgb * 2.0 - 1.0;
    float lit = max(dot(normal, Light), 0.0) / max(length(normal), 0.001);
    fragColor = vec4(colour.rgb * clamp(AmbientColour + DiffuseColour * lit, 0.0, 1.0), colour.a);
}

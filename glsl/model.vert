{GLSL_HEADER}
// The voxel model's vertex stage: a slice corner from its section's voxel
// frame into the pixels of the bound sprite sheet (y counted up from the
// sheet's bottom edge, so that the sheet's rows, top first, read as the
// frame buffer's rows, bottom first).

uniform mat4 Transform;
uniform vec2 TargetSize;
uniform vec2 SourceSize;

in vec3 aVertexPosition;
in vec4 aVertexTexCoord;
in vec2 aVertexChannels;

out vec4 vTexCoord;
flat out vec2 vChannels;

void main()
{
    vec4 p = Transform * vec4(aVertexPosition, 1.0);
    gl_Position = vec4(p.x / TargetSize.x * 2.0 - 1.0, 1.0 - p.y / TargetSize.y * 2.0, 0.0, 1.0);
    // The slice's colour and normals places, in pixels of the model sheet.
    vTexCoord = aVertexTexCoord / vec4(SourceSize, SourceSize);
    vChannels = aVertexChannels;
}

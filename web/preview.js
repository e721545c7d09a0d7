// The lit preview, drawn with WebGL 2 from the maps' PNGs as the render
// wrote them: the model of the window's preview (shading/materialshader),
// a distant light and the view straight down, each pixel of the maps read
// whole (texelFetch) so that none is blended with its neighbours.

import { LightVector } from './light.js';

const AmbientIntensity = 0.25;
const LightIntensity = 1;
const Reflectance = 0.04;
const MinimumAlpha = 0.01;

const VertexSource = `#version 300 es
in vec2 Corner;
void main() { gl_Position = vec4(Corner, 0.0, 1.0); }`;

const FragmentSource = `#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D Albedo, Normals, Roughness, Occlusion;
uniform bool HasOcclusion;
uniform ivec2 MapSize;
uniform int CanvasHeight;
uniform vec3 ToLight, Halfway;
// LightIntensity F / (4 pi (l.h)^2), which depends on the light alone.
uniform float HighlightScale;
out vec4 Lit;

float Linear(float C) { return C <= 0.04045 ? C / 12.92 : pow((C + 0.055) / 1.055, 2.4); }
float Encoded(float C) {
    C = clamp(C, 0.0, 1.0);
    return C <= 0.0031308 ? 12.92 * C : 1.055 * pow(C, 1.0 / 2.4) - 0.055;
}

void main() {
    // The canvas counts rows from its foot, the maps from their top.
    ivec2 Pixel = ivec2(gl_FragCoord.xy);
    ivec2 Texel = ivec2(Pixel.x % MapSize.x, (CanvasHeight - 1 - Pixel.y) % MapSize.y);
    vec3 A = texelFetch(Albedo, Texel, 0).rgb;
    // 255 n before normalising: no byte is 127.5, so it is never 0.
    vec3 N = normalize(round(texelFetch(Normals, Texel, 0).rgb * 255.0) * 2.0 - 255.0);
    float R = texelFetch(Roughness, Texel, 0).r;
    float O = HasOcclusion ? texelFetch(Occlusion, Texel, 0).r : 1.0;
    float NDotL = max(dot(N, ToLight), 0.0);
    float NDotH = max(dot(N, Halfway), 0.0);
    float Alpha = max(R * R, ${MinimumAlpha.toFixed(2)});
    float AlphaSquared = Alpha * Alpha;
    float Spread = NDotH * NDotH * (AlphaSquared - 1.0) + 1.0;
    float Highlight = HighlightScale * AlphaSquared / (Spread * Spread) * NDotL;
    float Diffuse = ${AmbientIntensity.toFixed(2)} * O + ${LightIntensity.toFixed(1)} * NDotL;
    vec3 Linears = vec3(Linear(A.r), Linear(A.g), Linear(A.b));
    vec3 C = Linears * Diffuse + Highlight;
    Lit = vec4(Encoded(C.r), Encoded(C.g), Encoded(C.b), 1.0);
}`;

function Compiled(Gl, Kind, Source) {
    const Shader = Gl.createShader(Kind);
    Gl.shaderSource(Shader, Source);
    Gl.compileShader(Shader);
    if (!Gl.getShaderParameter(Shader, Gl.COMPILE_STATUS))
        throw new Error(`the preview's shader does not compile: ${Gl.getShaderInfoLog(Shader)}`);
    return Shader;
}

// The light's vectors and the highlight's factor, in double as the
// window's shader works them out once for a light.
export function LightTerms(Light) {
    const L = LightVector(Light);
    const Length = Math.hypot(L[0], L[1], L[2] + 1);
    const H = [L[0] / Length, L[1] / Length, (L[2] + 1) / Length];
    const LDotH = L[0] * H[0] + L[1] * H[1] + L[2] * H[2];
    const Fresnel = Reflectance + (1 - Reflectance) * Math.pow(1 - LDotH, 5);
    return { toLight: L, halfway: H, highlightScale: LightIntensity * Fresnel / (4 * Math.PI * LDotH * LDotH) };
}

export class TPreview {
    // Canvas: the preview's <canvas>; throws where the browser has no
    // WebGL 2.
    constructor(Canvas) {
        this.FCanvas = Canvas;
        // Kept after drawing, so that the page (and a test) can read it back.
        const Gl = Canvas.getContext('webgl2', { antialias: false, preserveDrawingBuffer: true, alpha: false });
        if (!Gl)
            throw new Error('this browser has no WebGL 2, which the preview draws with');
        this.FGl = Gl;
        const Program = Gl.createProgram();
        Gl.attachShader(Program, Compiled(Gl, Gl.VERTEX_SHADER, VertexSource));
        Gl.attachShader(Program, Compiled(Gl, Gl.FRAGMENT_SHADER, FragmentSource));
        Gl.linkProgram(Program);
        if (!Gl.getProgramParameter(Program, Gl.LINK_STATUS))
            throw new Error(`the preview's shaders do not link: ${Gl.getProgramInfoLog(Program)}`);
        this.FProgram = Program;
        Gl.useProgram(Program);
        const Corners = Gl.createBuffer();
        Gl.bindBuffer(Gl.ARRAY_BUFFER, Corners);
        Gl.bufferData(Gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), Gl.STATIC_DRAW);
        const Corner = Gl.getAttribLocation(Program, 'Corner');
        Gl.enableVertexAttribArray(Corner);
        Gl.vertexAttribPointer(Corner, 2, Gl.FLOAT, false, 0, 0);
        // The bytes as the files hold them: no colour management, no
        // premultiplying, the first row at the top.
        Gl.pixelStorei(Gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, Gl.NONE);
        Gl.pixelStorei(Gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        Gl.pixelStorei(Gl.UNPACK_FLIP_Y_WEBGL, false);
        this.FTextures = ['Albedo', 'Normals', 'Roughness', 'Occlusion'].map((Name, Unit) => {
            const Texture = Gl.createTexture();
            Gl.activeTexture(Gl.TEXTURE0 + Unit);
            Gl.bindTexture(Gl.TEXTURE_2D, Texture);
            for (const Parameter of [Gl.TEXTURE_MIN_FILTER, Gl.TEXTURE_MAG_FILTER])
                Gl.texParameteri(Gl.TEXTURE_2D, Parameter, Gl.NEAREST);
            Gl.uniform1i(Gl.getUniformLocation(Program, Name), Unit);
            return Texture;
        });
        this.FMapSize = null;
    }

    // Maps: { albedo, normal, roughness, occlusion } as decoded images
    // (ImageBitmap) of one size, the occlusion null where the material has
    // none.
    SetMaps(Maps) {
        const Gl = this.FGl;
        [Maps.albedo, Maps.normal, Maps.roughness, Maps.occlusion].forEach((Image, Unit) => {
            if (!Image)
                return;
            Gl.activeTexture(Gl.TEXTURE0 + Unit);
            Gl.bindTexture(Gl.TEXTURE_2D, this.FTextures[Unit]);
            Gl.texImage2D(Gl.TEXTURE_2D, 0, Gl.RGBA8, Gl.RGBA, Gl.UNSIGNED_BYTE, Image);
        });
        this.FMapSize = [Maps.albedo.width, Maps.albedo.height];
        Gl.uniform1i(Gl.getUniformLocation(this.FProgram, 'HasOcclusion'), Maps.occlusion ? 1 : 0);
    }

    HasMaps() {
        return this.FMapSize !== null;
    }

    // Draws the maps lit by Light, Copies times across and down, one pixel
    // of the maps to each of the canvas's pixels.
    Draw(Light, Copies) {
        if (!this.FMapSize)
            return;
        const Gl = this.FGl;
        const [Width, Height] = this.FMapSize;
        if (this.FCanvas.width !== Width * Copies || this.FCanvas.height !== Height * Copies) {
            this.FCanvas.width = Width * Copies;
            this.FCanvas.height = Height * Copies;
        }
        Gl.viewport(0, 0, this.FCanvas.width, this.FCanvas.height);
        const Terms = LightTerms(Light);
        const Uniform = Name => Gl.getUniformLocation(this.FProgram, Name);
        Gl.uniform2i(Uniform('MapSize'), Width, Height);
        Gl.uniform1i(Uniform('CanvasHeight'), this.FCanvas.height);
        Gl.uniform3fv(Uniform('ToLight'), Terms.toLight);
        Gl.uniform3fv(Uniform('Halfway'), Terms.halfway);
        Gl.uniform1f(Uniform('HighlightScale'), Terms.highlightScale);
        Gl.drawArrays(Gl.TRIANGLE_STRIP, 0, 4);
    }
}

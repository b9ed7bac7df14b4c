// A forward-lit pixel shader, a blur compute shader and an effect technique,
// written to exercise the HLSL words file.
/* Block comments span lines;
   "quotes" and #include inside stay comment. */

#include "common.hlsli"
#define MAX_LIGHTS 16
#define TILE_SIZE  8
#define LERP3(a, b, c, t) \
    lerp(lerp((a), (b), (t)), (c), (t))

#if defined(USE_SHADOWS) && USE_SHADOWS > 0
static const bool kShadows = true;
#else
static const bool kShadows = false;
#endif

cbuffer PerFrame : register(b0)
{
    float4x4 ViewProjection;
    float3   CameraPosition;
    float    Time;
    uint     LightCount;
    uint3    Padding;
};

struct Light
{
    float3 Position;
    float  Radius;
    float3 Color;
    uint   Flags;
};

StructuredBuffer<Light>      Lights       : register(t0);
Texture2D<float4>            AlbedoMap    : register(t1);
Texture2D                    NormalMap    : register(t2);
TextureCube                  Environment  : register(t3);
RWTexture2D<float4>          Output       : register(u0);
SamplerState                 LinearWrap   : register(s0);
SamplerComparisonState       ShadowSample : register(s1);
groupshared float4           Tile[TILE_SIZE * TILE_SIZE];

struct VSInput
{
    float3 Position : POSITION;
    float3 Normal   : NORMAL;
    float2 Uv       : TEXCOORD0;
    uint   Id       : SV_VertexID;
};

struct PSInput
{
    float4 Position : SV_Position;
    float3 World    : WORLDPOS;
    float3 Normal   : NORMAL;
    float2 Uv       : TEXCOORD0;
    nointerpolation uint Material : MATERIAL;
};

PSInput VSMain(VSInput input)
{
    PSInput output = (PSInput)0;
    output.World    = input.Position;
    output.Position = mul(ViewProjection, float4(input.Position, 1.0f));
    output.Normal   = normalize(input.Normal);
    output.Uv       = input.Uv * 2.0 - 1.0;
    output.Material = input.Id & 0x3u;
    return output;
}

float3 Shade(Light light, float3 n, float3 p)
{
    float3 l = light.Position - p;
    float  d = length(l);
    float  attenuation = saturate(1.0 - d / light.Radius);
    return light.Color * max(dot(n, l / d), 0.0) * attenuation * attenuation;
}

float4 PSMain(PSInput input, bool front : SV_IsFrontFace) : SV_Target0
{
    float4 albedo = AlbedoMap.Sample(LinearWrap, input.Uv);
    clip(albedo.a - 0.5);

    float3 n = front ? input.Normal : -input.Normal;
    float3 color = 0.03 * albedo.rgb;

    [loop]
    for (uint i = 0; i < LightCount && i < MAX_LIGHTS; ++i)
    {
        [branch]
        if ((Lights[i].Flags & 1) == 0)
            continue;
        color += Shade(Lights[i], n, input.World) * albedo.rgb;
    }

    switch (input.Material)
    {
    case 1:
        color = lerp(color, Environment.Sample(LinearWrap, reflect(-input.World, n)).rgb, 0.25);
        break;
    default:
        break;
    }

    half3 toned = (half3)(color / (color + 1.0));
    return float4(pow(toned, 1.0 / 2.2), albedo.a);
}

[numthreads(TILE_SIZE, TILE_SIZE, 1)]
void CSBlur(uint3 id : SV_DispatchThreadID, uint index : SV_GroupIndex)
{
    Tile[index] = Output[id.xy];
    GroupMemoryBarrierWithGroupSync();

    float4 sum = 0;
    [unroll]
    for (int k = -2; k <= 2; ++k)
        sum += Tile[clamp((int)index + k, 0, TILE_SIZE * TILE_SIZE - 1)] * 0.2f;

    uint previous;
    InterlockedAdd(Padding.x, 1, previous);
    Output[id.xy] = sum + 1e-3 + .5e-2 + 017 + 0xFFu;
}

technique11 Forward
{
    pass P0
    {
        SetVertexShader(CompileShader(vs_5_0, VSMain()));
        SetPixelShader(CompileShader(ps_5_0, PSMain()));
    }
}

string Description = "Forward pass \"lit\" // not a comment";
/* An unterminated comment runs to the end of the file

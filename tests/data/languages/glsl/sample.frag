// A lit, textured fragment shader with a little noise, written to exercise the GLSL words file.
/* Block comments span lines;
   #define and "quotes" inside stay comment. */

#version 450 core
#extension GL_ARB_separate_shader_objects : enable
#define MAX_LIGHTS 8
#define SATURATE(x) clamp((x), 0.0, 1.0)
#define LONG_MACRO(a, b) \
    ((a) * (b) + \
     (b))

#ifdef USE_SHADOWS
const bool shadows = true;
#else
const bool shadows = false;
#endif

precision highp float;

struct Light {
    vec3  position;
    vec3  color;
    float radius;
    uint  flags;
};

layout(std140, set = 0, binding = 0) uniform Scene {
    mat4  view;
    mat4  projection;
    mat3x4 normalBasis;
    Light lights[MAX_LIGHTS];
    int   lightCount;
    double exposure;
} scene;

layout(set = 1, binding = 0) uniform sampler2D albedoMap;
layout(set = 1, binding = 1) uniform sampler2DShadow shadowMap;
layout(set = 1, binding = 2) uniform samplerCube environment;
layout(set = 2, binding = 0, rgba8) uniform writeonly image2D debugImage;
layout(set = 2, binding = 1) buffer Counters { atomic_uint hits; uint misses[]; } counters;

layout(push_constant) uniform Push { vec4 tint; ivec2 tile; } push;

layout(location = 0) in vec3 vPosition;
layout(location = 1) in vec3 vNormal;
layout(location = 2) in vec2 vUv;
layout(location = 3) flat in uint vMaterial;
layout(location = 4) noperspective in float vDepth;

layout(location = 0) out vec4 outColor;

// Hash and value noise.
float hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float noise(in vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i + vec2(0, 0)), hash(i + vec2(1, 0)), u.x),
               mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

vec3 shade(const Light light, vec3 n, vec3 p, out float attenuation) {
    vec3  l = light.position - p;
    float d = length(l);
    attenuation = SATURATE(1.0 - d / light.radius);
    attenuation *= attenuation;
    return light.color * max(dot(n, l / d), 0.0) * attenuation;
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 albedo = texture(albedoMap, vUv) * push.tint;
    if (albedo.a < 0.5) {
        discard;
    }

    vec3 color = vec3(0.03) * albedo.rgb;
    for (int k = 0; k < scene.lightCount && k < MAX_LIGHTS; ++k) {
        float att;
        color += shade(scene.lights[k], n, vPosition, att) * albedo.rgb;
        if ((scene.lights[k].flags & 0x1u) != 0u) {
            continue;
        }
    }

    switch (vMaterial) {
        case 0u:
            break;
        case 1u:
            color = mix(color, texture(environment, reflect(-vPosition, n)).rgb, 0.25);
            break;
        default:
            color += vec3(noise(gl_FragCoord.xy * 0.01)) * 1e-2;
            break;
    }

    float lit = shadows ? texture(shadowMap, vec3(vUv, vDepth - 0.005)) : 1.0;
    color *= lit * float(scene.exposure);
    color = color / (color + vec3(1.0));
    color = pow(color, vec3(1.0 / 2.2));

    atomicCounterIncrement(counters.hits);
    imageStore(debugImage, ivec2(gl_FragCoord.xy), vec4(color, 1.0));
    outColor = vec4(color, albedo.a);
    gl_FragDepth = gl_FragCoord.z + 1.5e-4 + .5e-5 + 017 + 0xFF;
}
/* An unterminated comment runs to the end of the file
